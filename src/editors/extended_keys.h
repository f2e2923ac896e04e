#pragma once
#include <cstdint>

#include "core/context.h"
#include "pc/keyboard.h"

namespace kolbrix {

// The character the separate cursor keys of the enhanced keyboard carry.
inline constexpr uint8_t kCursorBlockCharacter = 0xE0;

// The keyboard BIOS's extended read folded into one code: scan code * 16 + character code. The
// factor is 16, so some keys share a code (F1 gives the code of Space).
constexpr uint16_t ExtendedCode(uint8_t scan, uint8_t character) {
  return uint16_t(scan * 16 + character);
}
// The code of a key as read, the separate cursor keys with kCursorBlockCharacter.
uint16_t ExtendedKeyCode(KeyPair key);
// Waits for the next key.
uint16_t ReadExtendedKeyCode(Context& ctx);

}  // namespace kolbrix
