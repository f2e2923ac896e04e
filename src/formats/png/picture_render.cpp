#include "formats/png/picture_render.h"

#include <cstring>

namespace kolbrix {

namespace {

// Glyph byte -> eight 0x00/0xFF bytes, leftmost pixel (bit 7) first in memory.
struct DotMasks {
  std::array<uint64_t, 256> mask{};
  constexpr DotMasks() {
    for (int g = 0; g < 256; ++g)
      for (int bit = 0; bit < 8; ++bit)
        if (g & (0x80 >> bit)) mask[std::size_t(g)] |= uint64_t(0xFF) << (8 * bit);
  }
};
constexpr DotMasks kDotMasks;
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

}  // namespace

void RenderTextRow(const Cell* cells, int columns, const Font& font, int dots, uint8_t* out) {
  const int width = columns * dots;
  for (int column = 0; column < columns; ++column) {
    const Cell cell = cells[column];
    const uint64_t fg = (cell.attribute & 15) * kEveryByte;
    const uint64_t bg = (cell.attribute >> 4) * kEveryByte;
    const uint8_t* glyph = &font[std::size_t(cell.character) * kGlyphRows];
    const bool lineGraphics = cell.character >= 0xC0 && cell.character <= 0xDF;
    uint8_t* dst = out + column * dots;
    for (int line = 0; line < kGlyphRows; ++line, dst += width) {
      const uint64_t pixels = bg ^ ((fg ^ bg) & kDotMasks.mask[glyph[line]]);
      std::memcpy(dst, &pixels, 8);
      if (dots == 9) dst[8] = uint8_t(lineGraphics && (glyph[line] & 1) ? fg : bg);
    }
  }
}

}  // namespace kolbrix
