#pragma once
#include <array>
#include <cstdint>

#include "page/page_buffer.h"
#include "page/palette_font.h"

namespace kolbrix {

struct RenderOptions {
  int dots = 8;   // cell width: 8, or 9 as a VGA in its 720-pixel text mode
  int scale = 1;  // every dot drawn as scale x scale pixels
};

inline constexpr int kGlyphRows = 16;

// The 16 text colours as 8-bit red, green, blue: colour i shows DAC register
// kColourRegisterMap[i], its 6-bit values widened by DacTo8Bit.
std::array<uint8_t, 48> TextColours(const Palette& palette);

// Draws one page row at one dot per pixel into `out` (16 lines of 80 x dots pixels, each
// pixel a text colour 0..15), with bright backgrounds. In 9-dot cells the line-graphics
// glyphs 0xC0..0xDF repeat their 8th column into the 9th; the others get a background column.
void RenderTextRow(const Cell* cells, const Font& font, int dots, uint8_t* out);

}  // namespace kolbrix
