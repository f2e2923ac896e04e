#pragma once
#include <array>
#include <cstdint>

#include "page/cell.h"
#include "page/palette_font.h"
#include "page/picture.h"
#include "page/pixel_image.h"

namespace kolbrix {

struct RenderOptions {
  int dots = 8;   // cell width: 8, or 9 as a VGA in its 720-pixel text mode
  int scale = 1;  // every dot drawn as scale x scale pixels
};

inline constexpr int kGlyphRows = 16;

// Draws one row of `columns` cells at one dot per pixel into `out` (16 lines of
// columns x dots pixels, each
// pixel a text colour 0..15), with bright backgrounds. In 9-dot cells the line-graphics
// glyphs 0xC0..0xDF repeat their 8th column into the 9th; the others get a background column.
void RenderTextRow(const Cell* cells, int columns, const Font& font, int dots, uint8_t* out);

// Rows 1 .. last used row (one blank row for an empty picture) at one dot per pixel, row by
// row as RenderTextRow draws them, with the text colours of the palette.
PixelImage RenderPicture(PictureView picture, const Palette& palette, const Font& font, int dots);

}  // namespace kolbrix
