#pragma once
#include "page/palette_font.h"

namespace kolbrix {

// The font editor's changes to one glyph: 16 pixel rows, bit 7 the leftmost pixel.

// Row 1 goes to the bottom and the others up one, or the reverse.
Glyph RotateUp(Glyph glyph);
Glyph RotateDown(Glyph glyph);
// Every row rotated one pixel: bit 7 comes round to bit 0, or the reverse.
Glyph RotateLeft(Glyph glyph);
Glyph RotateRight(Glyph glyph);
Glyph FlipX(Glyph glyph);
Glyph FlipY(Glyph glyph);
Glyph Invert(Glyph glyph);
// Pixel row 1..16, column 1..8 (column 1 is bit 7).
Glyph TogglePixel(Glyph glyph, int row, int column);

}  // namespace kolbrix
