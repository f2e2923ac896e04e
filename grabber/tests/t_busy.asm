; Print Screen while DOS is busy. The InDOS and critical error bytes are set by hand (DOSBox's
; own DOS never sets them), the grab must wait and then be finished from interrupt 28h or from
; the timer; a Print Screen raised inside a grab's own DOS call must wait for that grab to end.
; Screens A, B and C (first cell 'A', 'B', 'C') are written as EXP_A.BIN .. EXP_C.BIN.
        org     100h
        jmp     main
%include "dostest.inc"

; SETFLAGS indos, criterr
%macro SETFLAGS 2
        les     bx, [inDos]
        mov     byte [es:bx], %1
        les     bx, [critErr]
        mov     byte [es:bx], %2
%endmacro

; ABSENT name / PRESENT name: set the flags for EXPECT c / EXPECT nc.
%macro PRESENT 1
        mov     dx, %1
        call    FileExists
%endmacro

main:   call    OpenResults
        call    SaveVectors
        mov     ah, 34h
        int     21h
        mov     [inDos], bx
        mov     [inDos+2], es
        push    ds
        mov     ax, 5D06h
        int     21h
        mov     ax, ds
        pop     ds
        mov     [critErr], si
        mov     [critErr+2], ax

        call    MakePattern
        call    LoadPattern
        mov     byte [expected + ADF_SCREEN], 'A'
        call    ShowExpected
        mov     dx, expA
        call    WriteExpected

        ; A: waits while DOS is busy, done from the DOS idle interrupt
        SETFLAGS 1, 0
        call    RaiseChecked
        EXPECT  z, "registers kept when the grab is put off"
        PRESENT kol001
        EXPECT  c, "no grab while InDOS is set"
        call    WaitChecked
        PRESENT kol001
        EXPECT  c, "no grab on a timer tick while InDOS is set"
        SETFLAGS 2, 0
        int     28h
        PRESENT kol001
        EXPECT  c, "no grab from the idle interrupt inside a nested DOS call"
        SETFLAGS 0, 1
        call    WaitChecked
        PRESENT kol001
        EXPECT  c, "no grab while the critical error flag is set"
        SETFLAGS 1, 1
        SETFLAGS 1, 0                   ; InDOS stays set, so the timer cannot take it first
        int     28h
        PRESENT kol001
        EXPECT  nc, "put-off grab done from the idle interrupt"
        call    StateKept
        EXPECT  z, "PSP, DTA, break and error vectors kept (idle)"
        SETFLAGS 0, 0

        ; B: waits while DOS is busy, done from the timer once DOS is free
        mov     byte [expected + ADF_SCREEN], 'B'
        call    ShowExpected
        mov     dx, expB
        call    WriteExpected
        SETFLAGS 1, 0
        int     5
        PRESENT kol002
        EXPECT  c, "second grab put off"
        SETFLAGS 0, 0
        call    WaitChecked
        EXPECT  z, "registers kept while the timer grabs"
        PRESENT kol002
        EXPECT  nc, "put-off grab done on a timer tick"
        call    StateKept
        EXPECT  z, "PSP, DTA, break and error vectors kept (timer)"

        ; C: Print Screen from inside the grab's first file write
        mov     byte [expected + ADF_SCREEN], 'C'
        call    ShowExpected
        mov     dx, expC
        call    WriteExpected
        mov     ax, 3521h
        int     21h
        mov     [oldDos], bx
        mov     [oldDos+2], es
        mov     dx, DosHook
        mov     ax, 2521h
        int     21h
        mov     byte [armed], 1
        int     5
        mov     al, [armed]
        cmp     al, 0
        EXPECT  e, "Print Screen raised inside the grab's write"
        PRESENT kol003
        EXPECT  nc, "outer grab finished"
        PRESENT kol004
        EXPECT  c, "inner grab not started inside the outer one"
        SETFLAGS 0, 0
        call    WaitChecked
        PRESENT kol004
        EXPECT  nc, "inner grab done afterwards"
        PRESENT kol005
        EXPECT  c, "no grab twice"
        push    ds
        lds     dx, [oldDos]
        mov     ax, 2521h
        int     21h
        pop     ds

        call    CloseResults
        mov     ax, 4C00h
        int     21h

; Interrupt 21h while armed: on the first write, raise Print Screen, then mark DOS busy so that
; the waiting grab cannot run before the test has looked.
DosHook:
        cmp     ah, 40h
        jne     .chain
        cmp     byte [cs:armed], 0
        je      .chain
        mov     byte [cs:armed], 0
        int     5
        push    es
        push    bx
        les     bx, [cs:inDos]
        mov     byte [es:bx], 1
        pop     bx
        pop     es
.chain: jmp     far [cs:oldDos]

kol001          db "kol001.adf", 0
kol002          db "kol002.adf", 0
kol003          db "kol003.adf", 0
kol004          db "kol004.adf", 0
kol005          db "kol005.adf", 0
expA            db "EXP_A.BIN", 0
expB            db "EXP_B.BIN", 0
expC            db "EXP_C.BIN", 0
armed           db 0

section .bss
inDos           resd 1
critErr         resd 1
oldDos          resd 1
