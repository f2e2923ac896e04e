#pragma once
#include <array>
#include <cstdint>

namespace kolbrix {

// All 256 DAC registers: red, green, blue (0..63) for register 0, 1, ... 255.
using Palette = std::array<uint8_t, 768>;
// 256 glyphs of 16 bytes; bit 7 of a byte is the leftmost pixel.
using Font = std::array<uint8_t, 4096>;
using Glyph = std::array<uint8_t, 16>;

// A 6-bit DAC channel as 8 bits: the top bits repeat in the low two, so 63 is 255 and 0 stays 0.
// Bits above the sixth are not part of a DAC value.
constexpr uint8_t DacTo8Bit(uint8_t v) { return uint8_t(((v & 63) << 2) | ((v & 63) >> 4)); }

// Text colour 0..15 -> DAC register, as text mode 3 sets the attribute controller.
inline constexpr std::array<uint8_t, 16> kColourRegisterMap = {0,  1,  2,  3,  4,  5,  20, 7,
                                                               56, 57, 58, 59, 60, 61, 62, 63};

// The 16 text colours as 8-bit red, green, blue: colour i shows DAC register
// kColourRegisterMap[i], its 6-bit values widened by DacTo8Bit.
std::array<uint8_t, 48> TextColours(const Palette& palette);

}  // namespace kolbrix
