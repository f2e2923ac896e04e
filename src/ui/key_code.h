#pragma once
#include <cstdint>

#include "text/upper_case.h"

namespace kolbrix {

// A key read whole as one code: a character as itself, a key without one (character 0, or 0xE0
// from the separate cursor block) as kExtendedKey plus its scan code. A letter can then never be
// taken for a cursor or function key, nor such a key for a letter.
using KeyCode = uint16_t;
inline constexpr KeyCode kExtendedKey = 0x100;
constexpr KeyCode ExtendedKey(uint8_t scan) { return KeyCode(kExtendedKey | scan); }
constexpr bool IsExtendedKey(KeyCode code) { return code >= kExtendedKey; }

// The keys whose character is a control code.
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
// Ctrl with a letter, A..Z, as the keyboard gives it: characters 1..26.
constexpr uint8_t CtrlKey(char letter) { return uint8_t(letter - 'A' + 1); }

// a..z to A..Z; every other key as it is.
constexpr KeyCode UpperCaseKey(KeyCode code) {
  return IsExtendedKey(code) ? code : KeyCode(UpperCase(uint8_t(code)));
}

}  // namespace kolbrix
