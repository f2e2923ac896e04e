#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kolbrix {

// Code page 437 as Unicode. Every byte has a glyph: the control codes are the symbols a VGA shows
// for them (0x01 is a smiling face, 0x7F a house), 0x00 shows as a blank.
char32_t Cp437ToUnicode(uint8_t character);

// Appends the UTF-8 form of the byte's glyph.
void AppendCp437AsUtf8(std::string& out, uint8_t character);
// Bytes the UTF-8 form of the glyph takes.
int Utf8LengthOfCp437(uint8_t character);

// The code page 437 byte that shows the code point, if there is one. ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

}  // namespace kolbrix
