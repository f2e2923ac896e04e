#include "ui/keys.h"

namespace kolbrix {

bool KeyWaiting(Context& ctx) {
  return ctx.pc.keyboard.pendingScan.has_value() || ctx.pc.KeyAvailable();
}

uint8_t ReadKeyByte(Context& ctx) {
  Keyboard& keyboard = ctx.pc.keyboard;
  if (keyboard.pendingScan) {
    const uint8_t scan = *keyboard.pendingScan;
    keyboard.pendingScan.reset();
    return scan;
  }
  const KeyPair key = ctx.pc.TakeKey();
  if (key.character == 0) keyboard.pendingScan = key.scan;
  return key.character;
}

void ReadKeyPair(Context& ctx, uint8_t& character, uint8_t& scan) {
  character = ReadKeyByte(ctx);
  scan = character == 0 ? ReadKeyByte(ctx) : 0;
}

KeyCode ReadKeyCode(Context& ctx) {
  Keyboard& keyboard = ctx.pc.keyboard;
  if (keyboard.pendingScan) {
    const uint8_t scan = *keyboard.pendingScan;
    keyboard.pendingScan.reset();
    return ExtendedKey(scan);
  }
  const KeyPair key = ctx.pc.TakeKey();
  if (key.character == 0 || (key.character == 0xE0 && key.scan != 0)) return ExtendedKey(key.scan);
  return key.character;
}

// Empties the BIOS type-ahead buffer. The scan byte of an extended key already half read is not
// in that buffer and stays: the fields rely on it arriving as the next key byte.
void FlushKeys(Context& ctx) { ctx.pc.keyboard.typeAhead.clear(); }

bool PasteWaiting(const Context& ctx) { return !ctx.pc.keyboard.pasted.empty(); }

bool InsertOn(const Context& ctx) { return ctx.pc.keyboard.insertOn; }
bool CapsOn(const Context& ctx) { return ctx.pc.keyboard.capsOn; }
bool ScrollOn(const Context& ctx) { return ctx.pc.keyboard.scrollOn; }

bool ShiftHeld(Context& ctx) {
  ctx.pc.PollInput();
  return ctx.pc.keyboard.shiftHeld;
}

}  // namespace kolbrix
