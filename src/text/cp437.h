#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kolbrix {

// Code page 437 as Unicode, the glyph a VGA shows for each byte: the control codes are symbols
// (0x01 is a smiling face, 0x7F a house) and 0x00 shows as a blank.
char32_t Cp437ToUnicode(uint8_t character);

// Appends the UTF-8 form of the byte's glyph.
void AppendCp437AsUtf8(std::string& out, uint8_t character);
// Bytes the UTF-8 form of the glyph takes.
int Utf8LengthOfCp437(uint8_t character);

// The code page 437 byte that shows the code point; nothing when no byte does. ASCII maps to
// itself (a space is 0x20, never the blank 0x00), the ASCII control codes have no byte, and a few
// look-alikes people type stand for the glyph they resemble (Greek beta for the sharp s).
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// The same, and for the block elements code page 437 lacks (▂ ▃ ▆ ▔ ◤ ▚ ...) the nearest
// block or shade; nothing when no byte comes near.
std::optional<uint8_t> NearestCp437(char32_t codePoint);

}  // namespace kolbrix
