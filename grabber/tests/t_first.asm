; First grab after installation: sets a known palette, font and screen, raises interrupt 5 and
; writes what the grab should contain to EXPECT.BIN for the script to compare with kol001.adf.
        org     100h
        jmp     main
%include "dostest.inc"

main:   call    OpenResults
        call    SaveVectors
        call    MakePattern
        call    LoadPattern

        call    RaiseChecked
        EXPECT  z, "registers and flags kept across the grab"
        call    StateKept
        EXPECT  z, "PSP, DTA, break and error vectors kept"
        mov     dx, kol001
        call    FileExists
        EXPECT  nc, "kol001.adf written at once"
        mov     dx, kol002
        call    FileExists
        EXPECT  c, "one file for one Print Screen"

        mov     dx, expectName
        call    WriteExpected
        call    CloseResults
        mov     ax, 4C00h
        int     21h

kol001          db "kol001.adf", 0
kol002          db "kol002.adf", 0
expectName      db "EXPECT.BIN", 0
