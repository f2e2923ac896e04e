#pragma once
#include <cstdint>

#include "state/context.h"
#include "ui/key_code.h"

namespace kolbrix {

// Keyboard reading. An extended key is a 0 byte followed by its scan code as the next byte.
bool KeyWaiting(Context& ctx);
uint8_t ReadKeyByte(Context& ctx);
void ReadKeyPair(Context& ctx, uint8_t& character, uint8_t& scan);
// Waits for the next key, read whole (see KeyCode).
KeyCode ReadKeyCode(Context& ctx);
void FlushKeys(Context& ctx);
// Whether pasted text waits to be typed (it is not in the type-ahead buffer).
bool PasteWaiting(const Context& ctx);

bool InsertOn(const Context& ctx);
bool CapsOn(const Context& ctx);
bool ScrollOn(const Context& ctx);
// A Shift key is held (in a terminal: Shift or Alt with the mouse).
bool ShiftHeld(Context& ctx);

}  // namespace kolbrix
