#pragma once
#include <cstdint>

#include "state/context.h"
#include "pc/keyboard.h"

namespace kolbrix {

// The character the separate cursor keys of the enhanced keyboard carry.
inline constexpr uint8_t kCursorBlockCharacter = 0xE0;

// The keyboard BIOS's extended read folded into one code: scan code * 256 + character code.
// A factor of 16 would fold keys onto each other's codes (F1 onto Space, Shift-F3 onto Up,
// Alt-minus onto Ctrl-Right), and they would act as those keys; with 256 every key is its own.
constexpr uint16_t ExtendedCode(uint8_t scan, uint8_t character) {
  return uint16_t(scan << 8 | character);
}
// The code of a key as read, the separate cursor keys with kCursorBlockCharacter.
uint16_t ExtendedKeyCode(KeyPair key);
// Waits for the next key.
uint16_t ReadExtendedKeyCode(Context& ctx);

}  // namespace kolbrix
