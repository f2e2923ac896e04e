#pragma once
#include <array>
#include <cstdint>

namespace kolbrix {

// The code point each code page 437 byte shows as on a VGA: control codes are their glyphs
// (0x01 is U+263A), 0x00 is a blank and 0x7F is U+2302.
const std::array<char16_t, 256>& Cp437ToUnicode();

// The UTF-8 form of a code point below U+10000; returns the number of bytes (1..3).
int EncodeUtf8(char16_t codePoint, char* out);

}  // namespace kolbrix
