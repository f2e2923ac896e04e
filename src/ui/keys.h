#pragma once
#include <cstdint>

#include "core/context.h"

namespace kolbrix {

// Keyboard reading. An extended key is a 0 byte followed by its scan code as the next byte.
bool KeyWaiting(Context& ctx);
uint8_t ReadKeyByte(Context& ctx);
void ReadKeyPair(Context& ctx, uint8_t& character, uint8_t& scan);
// One merged code: the character, or the scan code when the character is 0.
uint8_t ReadKeyCode(Context& ctx);
void FlushKeys(Context& ctx);

bool InsertOn(const Context& ctx);
bool CapsOn(const Context& ctx);
bool ScrollOn(const Context& ctx);

}  // namespace kolbrix
