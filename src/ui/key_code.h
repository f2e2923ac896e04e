#pragma once
#include <cstdint>

namespace kolbrix {

// A key read whole as one code: a character as itself, a key without one (character 0, or 0xE0
// from the separate cursor block) as kExtendedKey plus its scan code. A letter can then never be
// taken for a cursor or function key, nor such a key for a letter.
using KeyCode = uint16_t;
inline constexpr KeyCode kExtendedKey = 0x100;
constexpr KeyCode ExtendedKey(uint8_t scan) { return KeyCode(kExtendedKey | scan); }
constexpr bool IsExtendedKey(KeyCode code) { return code >= kExtendedKey; }
// a..z to A..Z; every other key as it is.
constexpr KeyCode UpperCaseKey(KeyCode code) {
  return code >= 'a' && code <= 'z' ? KeyCode(code - 'a' + 'A') : code;
}

}  // namespace kolbrix
