#include "editors/extended_keys.h"

namespace kolbrix {

namespace {

// Up, Down, Left, Right, and with Ctrl.
bool CursorKeyScan(uint8_t scan) {
  switch (scan) {
    case 0x48: case 0x50: case 0x4B: case 0x4D:
    case 0x8D: case 0x91: case 0x73: case 0x74: return true;
    default: return false;
  }
}

}  // namespace

uint16_t ExtendedKeyCode(KeyPair key) {
  // The keyboards of this PC report every cursor key with character 0, as the keypad's do: a
  // terminal cannot tell the two apart. They are taken as the separate cursor keys, which is
  // what a user presses.
  if (key.character == 0 && CursorKeyScan(key.scan)) key.character = 0xE0;
  return uint16_t(key.scan * 16 + key.character);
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
