; kolgrab - resident screen grabber.
;
; Installs itself on interrupt 5 (Print Screen) and stays resident. Each Print Screen saves the
; colour text screen with the VGA's palette and font as kolNNN.adf in the current directory:
; version byte 1, DAC registers 0..63 (192 bytes), 256 glyphs of 16 bytes, 25 rows of 80 cells.
;
; A grab only calls DOS when DOS can take it: no grab running already, InDOS and the critical
; error flag clear, no hardware interrupt in service. Otherwise the Print Screen is remembered and
; the grab runs from the DOS idle interrupt (28h) or the next timer tick once DOS is free. While
; it works the grabber uses its own stack, PSP and DTA, and its own Ctrl-Break and critical error
; handlers, so a failing disk fails the call instead of asking the user or ending a program.
;
; Assemble: nasm -f bin -o kolgrab.com kolgrab.asm

        cpu     8086
        org     100h

STACK_SIZE      equ 512
FONT_BYTES      equ 256 * 16
SCREEN_BYTES    equ 80 * 25 * 2
ADF_HEAD_BYTES  equ 1 + 64 * 3          ; version byte and the 64 palette entries

start:  jmp     Install

; ---------------------------------------------------------------------------------------------
; Resident data

grabCounter     db 1                    ; number of the next file, wraps from 255 to 0
grabbing        db 0                    ; set while a grab runs: the re-entry guard
pending         db 0                    ; a Print Screen waits for DOS to be free
inDosFlag       dd 0                    ; DOS's InDOS byte
critErrFlag     dd 0                    ; DOS's critical error byte
oldTimer        dd 0                    ; previous interrupt 8 handler
oldIdle         dd 0                    ; previous interrupt 28h handler
savedSs         dw 0                    ; the interrupted program's stack, PSP and DTA
savedSp         dw 0
savedPsp        dw 0
savedDta        dd 0
savedBreak      dd 0                    ; its Ctrl-Break and critical error handlers
savedCritErr    dd 0
fileName        db "kol000.adf", 0

; Register settings (index in the low byte, value in the high byte) for reading the font.
; Sequencer: map mask, memory mode; graphics controller: read map select, mode, miscellaneous.
fontAccess      dw 0402h, 0704h, 0204h, 0005h, 0006h
textAccess      dw 0302h, 0304h, 0004h, 1005h, 0E06h     ; the colour text mode settings

; ---------------------------------------------------------------------------------------------
; Interrupt handlers

; Interrupt 5: a Print Screen. The previous handler is deliberately not called.
GrabScreen:
        mov     byte [cs:pending], 1
        push    ax
        xor     al, al                  ; the interrupted program must not be inside DOS
        call    TryGrab
        pop     ax
        iret

; Interrupt 8: after the BIOS has counted the tick (and acknowledged it), finish a waiting grab.
TimerTick:
        pushf
        call    far [cs:oldTimer]
        cmp     byte [cs:pending], 0
        je      .done
        push    ax
        xor     al, al
        call    TryGrab
        pop     ax
.done:  iret

; Interrupt 28h: DOS is waiting for a key. InDOS is 1 then, yet the file services are free.
DosIdle:
        cmp     byte [cs:pending], 0
        je      .chain
        push    ax
        mov     al, 1
        call    TryGrab
        pop     ax
.chain: jmp     far [cs:oldIdle]

; Runs the waiting grab when it is safe. AL = the highest InDOS value allowed. Changes AX.
TryGrab:
        cli
        cmp     byte [cs:grabbing], 0
        jne     .later
        push    ds
        push    bx
        lds     bx, [cs:critErrFlag]
        cmp     byte [bx], 0
        jne     .busy
        lds     bx, [cs:inDosFlag]
        cmp     [bx], al
        ja      .busy
        mov     al, 0Bh                 ; read the master PIC's in-service register
        out     20h, al
        in      al, 20h
        mov     ah, al
        mov     al, 0Ah                 ; and leave it reading the request register again
        out     20h, al
        test    ah, ah
        jnz     .busy
        pop     bx
        pop     ds
        mov     byte [cs:grabbing], 1
        mov     byte [cs:pending], 0
        call    Grab
        mov     byte [cs:grabbing], 0
.later: ret
.busy:  pop     bx
        pop     ds
        ret

; Saves one picture. Entered with interrupts off; returns with interrupts off.
Grab:
        mov     [cs:savedSs], ss
        mov     [cs:savedSp], sp
        mov     ax, cs
        mov     ss, ax
        mov     sp, stackTop
        sti
        cld                             ; the interrupted program may have left it set
        push    bx
        push    cx
        push    dx
        push    si
        push    di
        push    bp
        push    ds
        push    es
        mov     ds, ax
        mov     es, ax

        mov     ah, 51h                 ; our PSP, so the file handle is ours
        int     21h
        mov     [savedPsp], bx
        mov     bx, cs
        mov     ah, 50h
        int     21h
        mov     ah, 2Fh                 ; our DTA
        int     21h
        mov     [savedDta], bx
        mov     [savedDta+2], es
        mov     dx, 80h
        mov     ah, 1Ah
        int     21h
        mov     ax, 3523h               ; Ctrl-Break and disk errors must not end a program
        int     21h
        mov     [savedBreak], bx
        mov     [savedBreak+2], es
        mov     dx, IgnoreBreak
        mov     ax, 2523h
        int     21h
        mov     ax, 3524h
        int     21h
        mov     [savedCritErr], bx
        mov     [savedCritErr+2], es
        mov     dx, FailCall
        mov     ax, 2524h
        int     21h

        call    WriteFile

        push    ds                      ; put the interrupted program's state back
        lds     dx, [savedCritErr]
        mov     ax, 2524h
        int     21h
        pop     ds
        push    ds
        lds     dx, [savedBreak]
        mov     ax, 2523h
        int     21h
        pop     ds
        push    ds
        lds     dx, [savedDta]
        mov     ah, 1Ah
        int     21h
        pop     ds
        mov     bx, [savedPsp]
        mov     ah, 50h
        int     21h

        pop     es
        pop     ds
        pop     bp
        pop     di
        pop     si
        pop     dx
        pop     cx
        pop     bx
        cli
        mov     ss, [cs:savedSs]
        mov     sp, [cs:savedSp]
        ret

; Interrupt 23h while grabbing: ignore Ctrl-Break.
IgnoreBreak:
        iret

; Interrupt 24h while grabbing: fail the call; the grab goes on without the file.
FailCall:
        mov     al, 3
        iret

; Writes kolNNN.adf, clicks and counts the grab. A file error only leaves the file short or absent.
WriteFile:
        push    cs
        pop     es
        call    MakeName
        mov     ah, 3Ch                 ; create, replacing an older file
        xor     cx, cx
        mov     dx, fileName
        int     21h
        jc      .click
        mov     bx, ax

        call    ReadPalette
        mov     dx, version
        mov     cx, ADF_HEAD_BYTES
        mov     ah, 40h
        int     21h

        call    ReadFont
        mov     dx, font
        mov     cx, FONT_BYTES
        mov     ah, 40h
        int     21h

        push    ds
        mov     ax, 0B800h              ; the first 25 rows of the colour text screen
        mov     ds, ax
        xor     dx, dx
        mov     cx, SCREEN_BYTES
        mov     ah, 40h
        int     21h
        pop     ds

        mov     ah, 3Eh
        int     21h
.click: call    Click
        inc     byte [grabCounter]
        ret

; fileName = "kol" + grabCounter in three decimal digits + ".adf".
MakeName:
        mov     al, [grabCounter]
        xor     ah, ah
        mov     cl, 100
        div     cl                      ; AL = hundreds, AH = the rest
        add     al, '0'
        mov     [fileName+3], al
        mov     al, ah
        aam                             ; AH = tens, AL = units
        add     ax, '00'
        mov     [fileName+4], ah
        mov     [fileName+5], al
        ret

; Reads all 256 DAC registers into dac; the file takes the first 64.
ReadPalette:
        mov     di, dac
        mov     cx, 256
        xor     ah, ah                  ; register number
.next:  mov     dx, 3C7h
        mov     al, ah
        out     dx, al
        mov     dx, 3C9h
        in      al, dx                  ; red, green, blue
        stosb
        in      al, dx
        stosb
        in      al, dx
        stosb
        inc     ah
        loop    .next
        ret

; Copies the font from plane 2 (32-byte glyph slots at A000h) into font, 16 bytes a glyph.
; The planes are mapped in and back out around each glyph with interrupts off, so an
; interrupt handler never writes to the screen while plane 2 is mapped.
ReadFont:
        push    bx
        push    ds
        mov     di, font
        xor     si, si
        mov     ax, 0A000h
        mov     ds, ax
        mov     bp, 256
.glyph: cli
        mov     bx, fontAccess
        call    SetVgaAccess
        mov     cx, 8
        rep     movsw
        mov     bx, textAccess
        call    SetVgaAccess
        sti
        add     si, 16                  ; skip the unused half of the slot
        dec     bp
        jnz     .glyph
        pop     ds
        pop     bx
        ret

; Programs sequencer registers 2 and 4 and graphics controller registers 4..6 from the table at CS:BX.
SetVgaAccess:
        mov     dx, 3C4h
        mov     ax, [cs:bx]
        out     dx, ax
        mov     ax, [cs:bx+2]
        out     dx, ax
        mov     dl, 0CEh
        mov     ax, [cs:bx+4]
        out     dx, ax
        mov     ax, [cs:bx+6]
        out     dx, ax
        mov     ax, [cs:bx+8]
        out     dx, ax
        ret

; Speaker on at 1000 Hz and straight off again: a click.
Click:
        mov     al, 0B6h                ; timer 2, square wave
        out     43h, al
        mov     ax, 1193                ; 1193182 Hz / 1000
        out     42h, al
        mov     al, ah
        out     42h, al
        in      al, 61h
        or      al, 3
        out     61h, al
        and     al, 0FCh
        out     61h, al
        ret

version         db 1                    ; the file's first byte, written with the palette after it

; ---------------------------------------------------------------------------------------------
; The buffers and the stack are not in the file: they lie over the installation code below,
; which is no longer needed once the program is resident.

residentEnd:
dac             equ residentEnd             ; 256 registers of red, green, blue
font            equ dac + 256 * 3
stackBottom     equ font + FONT_BYTES
stackTop        equ stackBottom + STACK_SIZE
RESIDENT_PARAS  equ (stackTop - $$ + 100h + 15) / 16  ; counted from the PSP, which stays too

; ---------------------------------------------------------------------------------------------
; Installation

Install:
        mov     ah, 30h                 ; the critical error flag needs DOS 3 or later
        int     21h
        cmp     al, 3
        jae     .dosOk
        mov     dx, oldDosMessage
        mov     ah, 9
        int     21h
        mov     ax, 4C01h
        int     21h

.dosOk: mov     dx, banner
        mov     ah, 9
        int     21h

        mov     ah, 34h                 ; where DOS keeps InDOS
        int     21h
        mov     [inDosFlag], bx
        mov     [inDosFlag+2], es
        dec     bx                      ; DOS 3.x keeps the critical error flag just before it
        mov     [critErrFlag], bx
        mov     [critErrFlag+2], es
        push    ds
        mov     ax, 5D06h               ; the swappable data area starts with that flag
        int     21h
        mov     ax, ds
        pop     ds
        jc      .freeEnv
        mov     [critErrFlag], si
        mov     [critErrFlag+2], ax

.freeEnv:
        mov     ax, [2Ch]               ; the handler needs no environment
        test    ax, ax
        jz      .hook
        mov     es, ax
        mov     ah, 49h
        int     21h
        mov     word [2Ch], 0

.hook:
        mov     ax, 3508h
        int     21h
        mov     [oldTimer], bx
        mov     [oldTimer+2], es
        mov     dx, TimerTick
        mov     ax, 2508h
        int     21h
        mov     ax, 3528h
        int     21h
        mov     [oldIdle], bx
        mov     [oldIdle+2], es
        mov     dx, DosIdle
        mov     ax, 2528h
        int     21h

        ; Print Screen last, and no interrupt until DOS has made us resident: a grab from now on
        ; fills the buffers that lie over this code.
        cli
        mov     dx, GrabScreen
        mov     ax, 2505h
        int     21h
        mov     dx, RESIDENT_PARAS
        mov     ax, 3100h
        int     21h

banner  db "Press Screen Print to grab a textmode image,font,and pallette to ", 22h, "kolxxx.adf", 22h, 13, 10
        db "kolgrab, the Kolbrix screen grabber: stays resident, one file for every Print Screen.", 13, 10
        db "Files go to the current directory: kol001.adf, kol002.adf, ... kol000.adf.", 13, 10, "$"
oldDosMessage db "kolgrab needs DOS 3.0 or later.", 13, 10, "$"
