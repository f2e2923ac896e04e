/*
 * Replaces the foreground, the background or both, as `parts` selects: attribute 0x1E recoloured
 * with foreground 4 alone keeps background 1.
 */
#include "draw/colour_brush.h"

namespace kolbrix {

Cell Recolour(Cell cell, ColourParts parts, uint8_t foreground, uint8_t background) {
  const bool fore = parts != ColourParts::kBackground, back = parts != ColourParts::kForeground;
  const int f = fore ? foreground & 0x0F : cell.attribute & 0x0F;
  const int b = back ? background & 0x0F : cell.attribute >> 4;
  return Cell{cell.character, Attribute(f, b)};
}

}  // namespace kolbrix
