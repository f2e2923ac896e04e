; 257 grabs in a row, each with its number in the characters of the first two cells
; (low byte, high byte), so the script can tell which grab wrote which file.
        org     100h
        jmp     main
%include "dostest.inc"

main:   call    OpenResults
        mov     ax, 0B800h
        mov     es, ax
        mov     cx, 1
.grab:  mov     [es:0], cl
        mov     [es:2], ch
        int     5
        inc     cx
        cmp     cx, 257
        jbe     .grab
        call    CloseResults
        mov     ax, 4C00h
        int     21h
