#include "formats/picture_render.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

void RenderTextRow(const Cell* cells, int columns, const Font& font, const RenderOptions& options,
                   uint8_t* out) {
  const int dots = options.dots;
  const int width = columns * dots;
  const int lines = options.glyphRows;
  const int backgrounds = options.blink ? 7 : 15;
  for (int column = 0; column < columns; ++column) {
    const Cell cell = cells[column];
    const uint64_t fg = (cell.attribute & 15) * kEveryByte;
    const uint64_t bg = ((cell.attribute >> 4) & backgrounds) * kEveryByte;
    const uint8_t* glyph = &font[std::size_t(cell.character) * kGlyphRows];
    const bool lineGraphics = cell.character >= 0xC0 && cell.character <= 0xDF;
    uint8_t* dst = out + column * dots;
    for (int line = 0; line < lines; ++line, dst += width) {
      const uint64_t pixels = bg ^ ((fg ^ bg) & kDotMasks.mask[glyph[line]]);
      std::memcpy(dst, &pixels, 8);
      if (dots == 9) dst[8] = uint8_t(lineGraphics && (glyph[line] & 1) ? fg : bg);
    }
  }
}

TextRowPainter::TextRowPainter(PictureView picture, const Font& font, const RenderOptions& options)
    : picture_(picture),
      font_(font),
      options_{options.dots == 9 ? 9 : 8, std::clamp(options.scale, 1, 8), options.blink,
               options.glyphRows == 8 ? 8 : kGlyphRows},
      width_(picture.width * options_.dots),
      rows_(std::max(1, FindLastUsedRow(picture))),
      blankRow_(std::size_t(picture.width), kBlankCell),
      drawn_(std::size_t(width_) * std::size_t(options_.glyphRows)),
      scaled_(options_.scale > 1 ? drawn_.size() * std::size_t(options_.scale) : 0) {}

void TextRowPainter::Draw(int row) {
  const Cell* cells = row <= picture_.rows ? picture_.Row(row) : blankRow_.data();
  RenderTextRow(cells, picture_.width, font_, options_, drawn_.data());
  if (options_.scale == 1) return;
  uint8_t* out = scaled_.data();
  for (uint8_t pixel : drawn_) out = std::fill_n(out, options_.scale, pixel);
}

const uint8_t* TextRowPainter::Line(int line) const {
  const int scale = options_.scale;
  const std::size_t glyphLine = std::size_t(line / scale);
  return scale == 1 ? &drawn_[glyphLine * std::size_t(width_)]
                    : &scaled_[glyphLine * std::size_t(width_ * scale)];
}

PixelImage RenderPicture(PictureView picture, const Palette& palette, const Font& font,
                         const RenderOptions& options) {
  TextRowPainter painter(picture, font, options);
  PixelImage image;
  image.width = painter.Width();
  image.height = painter.Height();
  image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
  uint8_t* out = image.pixels.data();
  for (int row = 1; row <= painter.Rows(); ++row) {
    painter.Draw(row);
    for (int line = 0; line < painter.LinesPerRow(); ++line, out += image.width)
      std::memcpy(out, painter.Line(line), std::size_t(image.width));
  }
  const std::array<uint8_t, 48> rgb = TextColours(palette);
  for (std::size_t c = 0; c < 16; ++c)
    image.colours[c] = uint32_t(rgb[c * 3]) << 16 | uint32_t(rgb[c * 3 + 1]) << 8 | rgb[c * 3 + 2];
  return image;
}

}  // namespace kolbrix
