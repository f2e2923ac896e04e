#include "editors/extended_keys.h"

#include "pc/scan_codes.h"

namespace kolbrix {

namespace {

// Up, Down, Left, Right, and with Ctrl.
bool CursorKeyScan(uint8_t scan) {
  switch (scan) {
    case kScanUp: case kScanDown: case kScanLeft: case kScanRight:
    case kScanCtrlUp: case kScanCtrlDown: case kScanCtrlLeft: case kScanCtrlRight: return true;
    default: return false;
  }
}

}  // namespace

uint16_t ExtendedKeyCode(KeyPair key) {
  // The keyboards of this PC report every cursor key with character 0, as the keypad's do: a
  // terminal cannot tell the two apart. They are taken as the separate cursor keys, which is
  // what a user presses.
  if (key.character == 0 && CursorKeyScan(key.scan)) key.character = kCursorBlockCharacter;
  return ExtendedCode(key.scan, key.character);
}

uint16_t ReadExtendedKeyCode(Context& ctx) {
  Keyboard& keyboard = ctx.pc.keyboard;
  if (keyboard.pendingScan) {
    // The second byte of an extended key a byte-wise read has already begun.
    const uint8_t scan = *keyboard.pendingScan;
    keyboard.pendingScan.reset();
    return ExtendedKeyCode({0, scan});
  }
  return ExtendedKeyCode(ctx.pc.TakeKey());
}

}  // namespace kolbrix
