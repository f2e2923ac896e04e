; Writes the text screen as DOS shows it, B800:0000 (80 x 25 cells of character and
; attribute), to SCREEN.BIN: what a picture program left on the console.
        org     100h
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, fileName
        int     21h
        jc      .end
        mov     bx, ax
        push    ds
        mov     ax, 0B800h
        mov     ds, ax
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 40h
        int     21h
        pop     ds
        mov     ah, 3Eh
        int     21h
.end:   int     20h
fileName: db    'SCREEN.BIN', 0
