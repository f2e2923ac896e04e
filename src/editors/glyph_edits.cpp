#include "editors/glyph_edits.h"

#include <algorithm>
#include <cstdint>

namespace kolbrix {

namespace {

uint8_t ReverseBits(uint8_t row) {
  uint8_t reversed = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (row & (1 << bit)) reversed = uint8_t(reversed | (0x80 >> bit));
  return reversed;
}

}  // namespace

Glyph RotateUp(Glyph glyph) {
  std::rotate(glyph.begin(), glyph.begin() + 1, glyph.end());
  return glyph;
}

Glyph RotateDown(Glyph glyph) {
  std::rotate(glyph.begin(), glyph.end() - 1, glyph.end());
  return glyph;
}

Glyph RotateLeft(Glyph glyph) {
  for (uint8_t& row : glyph) row = uint8_t((row << 1) | (row >> 7));
  return glyph;
}

Glyph RotateRight(Glyph glyph) {
  for (uint8_t& row : glyph) row = uint8_t((row >> 1) | (row << 7));
  return glyph;
}

Glyph FlipX(Glyph glyph) {
  for (uint8_t& row : glyph) row = ReverseBits(row);
  return glyph;
}

Glyph FlipY(Glyph glyph) {
  std::reverse(glyph.begin(), glyph.end());
  return glyph;
}

Glyph Invert(Glyph glyph) {
  for (uint8_t& row : glyph) row = uint8_t(~row);
  return glyph;
}

Glyph TogglePixel(Glyph glyph, int row, int column) {
  glyph[std::size_t(row - 1)] ^= uint8_t(1 << (8 - column));
  return glyph;
}

}  // namespace kolbrix
