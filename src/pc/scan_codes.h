#pragma once
#include <cstdint>

namespace kolbrix {

// The scan codes a PC keyboard's BIOS pairs with each key. A key with a character comes as
// (character, scan code); an extended key, which has no character, as (0, scan code). The Alt
// form of a letter or of Backspace/Enter keeps the key's own scan code, and Shift-Tab is (0, Tab's
// code); every other modified key named here has a code of its own.

// The main block, in the order of its rows.
inline constexpr uint8_t kScanEsc = 0x01;
inline constexpr uint8_t kScan1 = 0x02;
inline constexpr uint8_t kScan2 = 0x03;
inline constexpr uint8_t kScan3 = 0x04;
inline constexpr uint8_t kScan4 = 0x05;
inline constexpr uint8_t kScan5 = 0x06;
inline constexpr uint8_t kScan6 = 0x07;
inline constexpr uint8_t kScan7 = 0x08;
inline constexpr uint8_t kScan8 = 0x09;
inline constexpr uint8_t kScan9 = 0x0A;
inline constexpr uint8_t kScan0 = 0x0B;
inline constexpr uint8_t kScanMinus = 0x0C;
inline constexpr uint8_t kScanEquals = 0x0D;
inline constexpr uint8_t kScanBackspace = 0x0E;
inline constexpr uint8_t kScanTab = 0x0F;
inline constexpr uint8_t kScanQ = 0x10;
inline constexpr uint8_t kScanW = 0x11;
inline constexpr uint8_t kScanE = 0x12;
inline constexpr uint8_t kScanR = 0x13;
inline constexpr uint8_t kScanT = 0x14;
inline constexpr uint8_t kScanY = 0x15;
inline constexpr uint8_t kScanU = 0x16;
inline constexpr uint8_t kScanI = 0x17;
inline constexpr uint8_t kScanO = 0x18;
inline constexpr uint8_t kScanP = 0x19;
inline constexpr uint8_t kScanLeftBracket = 0x1A;
inline constexpr uint8_t kScanRightBracket = 0x1B;
inline constexpr uint8_t kScanEnter = 0x1C;
inline constexpr uint8_t kScanA = 0x1E;
inline constexpr uint8_t kScanS = 0x1F;
inline constexpr uint8_t kScanD = 0x20;
inline constexpr uint8_t kScanF = 0x21;
inline constexpr uint8_t kScanG = 0x22;
inline constexpr uint8_t kScanH = 0x23;
inline constexpr uint8_t kScanJ = 0x24;
inline constexpr uint8_t kScanK = 0x25;
inline constexpr uint8_t kScanL = 0x26;
inline constexpr uint8_t kScanSemicolon = 0x27;
inline constexpr uint8_t kScanApostrophe = 0x28;
inline constexpr uint8_t kScanGrave = 0x29;
inline constexpr uint8_t kScanBackslash = 0x2B;
inline constexpr uint8_t kScanZ = 0x2C;
inline constexpr uint8_t kScanX = 0x2D;
inline constexpr uint8_t kScanC = 0x2E;
inline constexpr uint8_t kScanV = 0x2F;
inline constexpr uint8_t kScanB = 0x30;
inline constexpr uint8_t kScanN = 0x31;
inline constexpr uint8_t kScanM = 0x32;
inline constexpr uint8_t kScanComma = 0x33;
inline constexpr uint8_t kScanPeriod = 0x34;
inline constexpr uint8_t kScanSlash = 0x35;
inline constexpr uint8_t kScanKeypadStar = 0x37;
inline constexpr uint8_t kScanSpace = 0x39;
// The lock keys. The BIOS only toggles their states; neither reaches the type-ahead buffer.
inline constexpr uint8_t kScanCapsLock = 0x3A;
inline constexpr uint8_t kScanScrollLock = 0x46;

// F1..F10; each modifier's ten forms also run in steps of one.
inline constexpr uint8_t kScanF1 = 0x3B;
inline constexpr uint8_t kScanF2 = 0x3C;
inline constexpr uint8_t kScanF3 = 0x3D;
inline constexpr uint8_t kScanF4 = 0x3E;
inline constexpr uint8_t kScanF5 = 0x3F;
inline constexpr uint8_t kScanF6 = 0x40;
inline constexpr uint8_t kScanF7 = 0x41;
inline constexpr uint8_t kScanF8 = 0x42;
inline constexpr uint8_t kScanF9 = 0x43;
inline constexpr uint8_t kScanF10 = 0x44;

// The keypad and the cursor block (the grey keys give the same codes).
inline constexpr uint8_t kScanHome = 0x47;
inline constexpr uint8_t kScanUp = 0x48;
inline constexpr uint8_t kScanPgUp = 0x49;
inline constexpr uint8_t kScanKeypadMinus = 0x4A;
inline constexpr uint8_t kScanLeft = 0x4B;
inline constexpr uint8_t kScanKeypad5 = 0x4C;
inline constexpr uint8_t kScanRight = 0x4D;
inline constexpr uint8_t kScanKeypadPlus = 0x4E;
inline constexpr uint8_t kScanEnd = 0x4F;
inline constexpr uint8_t kScanDown = 0x50;
inline constexpr uint8_t kScanPgDn = 0x51;
inline constexpr uint8_t kScanInsert = 0x52;
inline constexpr uint8_t kScanDel = 0x53;

// The extra key left of Z on keyboards with 102 keys. It has a character, so its code never
// meets Shift-F3's, which is the same number.
inline constexpr uint8_t kScanExtraBackslash = 0x56;

// F1..F10 with Shift, Ctrl and Alt.
inline constexpr uint8_t kScanShiftF1 = 0x54;
inline constexpr uint8_t kScanShiftF2 = 0x55;
inline constexpr uint8_t kScanShiftF3 = 0x56;
inline constexpr uint8_t kScanShiftF4 = 0x57;
inline constexpr uint8_t kScanShiftF5 = 0x58;
inline constexpr uint8_t kScanShiftF6 = 0x59;
inline constexpr uint8_t kScanShiftF7 = 0x5A;
inline constexpr uint8_t kScanShiftF8 = 0x5B;
inline constexpr uint8_t kScanShiftF9 = 0x5C;
inline constexpr uint8_t kScanShiftF10 = 0x5D;
inline constexpr uint8_t kScanCtrlF1 = 0x5E;
inline constexpr uint8_t kScanCtrlF2 = 0x5F;
inline constexpr uint8_t kScanCtrlF3 = 0x60;
inline constexpr uint8_t kScanCtrlF4 = 0x61;
inline constexpr uint8_t kScanCtrlF5 = 0x62;
inline constexpr uint8_t kScanCtrlF6 = 0x63;
inline constexpr uint8_t kScanCtrlF7 = 0x64;
inline constexpr uint8_t kScanCtrlF8 = 0x65;
inline constexpr uint8_t kScanCtrlF9 = 0x66;
inline constexpr uint8_t kScanCtrlF10 = 0x67;
inline constexpr uint8_t kScanAltF1 = 0x68;
inline constexpr uint8_t kScanAltF2 = 0x69;
inline constexpr uint8_t kScanAltF3 = 0x6A;
inline constexpr uint8_t kScanAltF4 = 0x6B;
inline constexpr uint8_t kScanAltF5 = 0x6C;
inline constexpr uint8_t kScanAltF6 = 0x6D;
inline constexpr uint8_t kScanAltF7 = 0x6E;
inline constexpr uint8_t kScanAltF8 = 0x6F;
inline constexpr uint8_t kScanAltF9 = 0x70;
inline constexpr uint8_t kScanAltF10 = 0x71;

// Ctrl with the cursor keys.
inline constexpr uint8_t kScanCtrlLeft = 0x73;
inline constexpr uint8_t kScanCtrlRight = 0x74;
inline constexpr uint8_t kScanCtrlEnd = 0x75;
inline constexpr uint8_t kScanCtrlPgDn = 0x76;
inline constexpr uint8_t kScanCtrlHome = 0x77;
inline constexpr uint8_t kScanCtrlPgUp = 0x84;
inline constexpr uint8_t kScanCtrlUp = 0x8D;
inline constexpr uint8_t kScanCtrlDown = 0x91;
inline constexpr uint8_t kScanCtrlInsert = 0x92;
inline constexpr uint8_t kScanCtrlDel = 0x93;

// Alt with the top row.
inline constexpr uint8_t kScanAlt1 = 0x78;
inline constexpr uint8_t kScanAlt2 = 0x79;
inline constexpr uint8_t kScanAlt3 = 0x7A;
inline constexpr uint8_t kScanAlt4 = 0x7B;
inline constexpr uint8_t kScanAlt5 = 0x7C;
inline constexpr uint8_t kScanAlt6 = 0x7D;
inline constexpr uint8_t kScanAlt7 = 0x7E;
inline constexpr uint8_t kScanAlt8 = 0x7F;
inline constexpr uint8_t kScanAlt9 = 0x80;
inline constexpr uint8_t kScanAlt0 = 0x81;
inline constexpr uint8_t kScanAltMinus = 0x82;
inline constexpr uint8_t kScanAltEquals = 0x83;

// F11 and F12, which came later and so sit apart.
inline constexpr uint8_t kScanF11 = 0x85;
inline constexpr uint8_t kScanF12 = 0x86;
inline constexpr uint8_t kScanShiftF11 = 0x87;
inline constexpr uint8_t kScanShiftF12 = 0x88;
inline constexpr uint8_t kScanCtrlF11 = 0x89;
inline constexpr uint8_t kScanCtrlF12 = 0x8A;
inline constexpr uint8_t kScanAltF11 = 0x8B;
inline constexpr uint8_t kScanAltF12 = 0x8C;

// Alt with the cursor keys, and Alt-Tab.
inline constexpr uint8_t kScanAltHome = 0x97;
inline constexpr uint8_t kScanAltUp = 0x98;
inline constexpr uint8_t kScanAltPgUp = 0x99;
inline constexpr uint8_t kScanAltLeft = 0x9B;
inline constexpr uint8_t kScanAltRight = 0x9D;
inline constexpr uint8_t kScanAltEnd = 0x9F;
inline constexpr uint8_t kScanAltDown = 0xA0;
inline constexpr uint8_t kScanAltPgDn = 0xA1;
inline constexpr uint8_t kScanAltInsert = 0xA2;
inline constexpr uint8_t kScanAltDel = 0xA3;
inline constexpr uint8_t kScanAltTab = 0xA5;

// The enhanced keyboard's keypad Enter, as its extended read reports it.
inline constexpr uint8_t kScanKeypadEnter = 0xE0;

// Keys whose modified form keeps the plain key's code.
inline constexpr uint8_t kScanShiftTab = kScanTab;
inline constexpr uint8_t kScanAltBackspace = kScanBackspace;
inline constexpr uint8_t kScanAltEnter = kScanEnter;
inline constexpr uint8_t kScanCtrl2 = kScan2;  // Ctrl-@, the one extended key of the top row
inline constexpr uint8_t kScanAltA = kScanA;
inline constexpr uint8_t kScanAltB = kScanB;
inline constexpr uint8_t kScanAltC = kScanC;
inline constexpr uint8_t kScanAltD = kScanD;
inline constexpr uint8_t kScanAltE = kScanE;
inline constexpr uint8_t kScanAltF = kScanF;
inline constexpr uint8_t kScanAltG = kScanG;
inline constexpr uint8_t kScanAltH = kScanH;
inline constexpr uint8_t kScanAltI = kScanI;
inline constexpr uint8_t kScanAltJ = kScanJ;
inline constexpr uint8_t kScanAltK = kScanK;
inline constexpr uint8_t kScanAltL = kScanL;
inline constexpr uint8_t kScanAltM = kScanM;
inline constexpr uint8_t kScanAltN = kScanN;
inline constexpr uint8_t kScanAltO = kScanO;
inline constexpr uint8_t kScanAltP = kScanP;
inline constexpr uint8_t kScanAltQ = kScanQ;
inline constexpr uint8_t kScanAltR = kScanR;
inline constexpr uint8_t kScanAltS = kScanS;
inline constexpr uint8_t kScanAltT = kScanT;
inline constexpr uint8_t kScanAltU = kScanU;
inline constexpr uint8_t kScanAltV = kScanV;
inline constexpr uint8_t kScanAltW = kScanW;
inline constexpr uint8_t kScanAltX = kScanX;
inline constexpr uint8_t kScanAltY = kScanY;
inline constexpr uint8_t kScanAltZ = kScanZ;

}  // namespace kolbrix
