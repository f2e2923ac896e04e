#include "formats/picture_render.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "formats/picture_rows.h"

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

// Glyph byte -> eight 0/F nibbles in PNG order: the leftmost pixel in the high nibble of the
// first byte in memory.
struct NibbleMasks {
  std::array<uint32_t, 256> mask{};
  constexpr NibbleMasks() {
    for (int g = 0; g < 256; ++g)
      for (int bit = 0; bit < 8; ++bit)
        if (g & (0x80 >> bit))
          mask[std::size_t(g)] |= uint32_t(0xF) << (8 * (bit / 2) + (bit % 2 == 0 ? 4 : 0));
  }
};
constexpr NibbleMasks kNibbleMasks;
constexpr uint32_t kEveryNibble = 0x11111111u;

// Two pixels to a byte, the left one in the high nibble; eight pixels at a time.
static_assert(std::endian::native == std::endian::little,
              "the nibble packing reads pixels little-endian");
void PackNibbles(const uint8_t* pixels, std::size_t count, uint8_t* out) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t x;
    std::memcpy(&x, pixels + i, 8);  // little-endian: pixel 0 in the low byte
    uint64_t y = ((x & 0x000F000F000F000Full) << 4) | ((x >> 8) & 0x000F000F000F000Full);
    y = (y | (y >> 8)) & 0x0000FFFF0000FFFFull;
    y = (y | (y >> 16)) & 0x00000000FFFFFFFFull;
    const uint32_t four = uint32_t(y);
    std::memcpy(out + i / 2, &four, 4);
  }
  for (; i + 1 < count; i += 2) out[i / 2] = uint8_t((pixels[i] << 4) | pixels[i + 1]);
  if (i < count) out[i / 2] = uint8_t(pixels[i] << 4);
}

const Font& FontOf(Cell cell, const Font& font, const RenderOptions& options) {
  return options.highFont != nullptr && (cell.attribute & 0x08) ? *options.highFont : font;
}

}  // namespace

void RenderTextRow(const Cell* cells, int columns, const Font& font, const RenderOptions& options,
                   uint8_t* out, int row) {
  const bool direct = options.direct != nullptr && options.directPalette != nullptr && row > 0;
  const int dots = options.dots;
  const int width = columns * dots;
  const int lines = options.glyphRows;
  const int backgrounds = options.blink ? 7 : 15;
  for (int column = 0; column < columns; ++column) {
    const Cell cell = cells[column];
    uint64_t fg = (cell.attribute & 15) * kEveryByte;
    uint64_t bg = ((cell.attribute >> 4) & backgrounds) * kEveryByte;
    if (direct) {
      if (const uint32_t given = options.direct->Foreground(column + 1, row))
        fg = options.directPalette->IndexOf(given) * kEveryByte;
      if (const uint32_t given = options.direct->Background(column + 1, row))
        bg = options.directPalette->IndexOf(given) * kEveryByte;
    }
    if (options.blink && options.blinkHidden && (cell.attribute & 0x80)) fg = bg;
    const uint8_t* glyph = &FontOf(cell, font, options)[std::size_t(cell.character) * kGlyphRows];
    const bool lineGraphics = cell.character >= 0xC0 && cell.character <= 0xDF;
    uint8_t* dst = out + column * dots;
    for (int line = 0; line < lines; ++line, dst += width) {
      const uint64_t pixels = bg ^ ((fg ^ bg) & kDotMasks.mask[glyph[line]]);
      std::memcpy(dst, &pixels, 8);
      if (dots == 9) dst[8] = uint8_t(lineGraphics && (glyph[line] & 1) ? fg : bg);
    }
  }
}

void RenderPackedTextRow(const Cell* cells, int columns, const Font& font,
                         const RenderOptions& options, uint8_t* out) {
  const std::size_t lineBytes = std::size_t(columns) * 4;
  const int backgrounds = options.blink ? 7 : 15;
  for (int column = 0; column < columns; ++column) {
    const Cell cell = cells[column];
    const uint32_t bg = uint32_t((cell.attribute >> 4) & backgrounds) * kEveryNibble;
    const uint32_t fg = options.blink && options.blinkHidden && (cell.attribute & 0x80)
                            ? bg
                            : uint32_t(cell.attribute & 15) * kEveryNibble;
    const uint8_t* glyph = &FontOf(cell, font, options)[std::size_t(cell.character) * kGlyphRows];
    uint8_t* dst = out + std::size_t(column) * 4;
    for (int line = 0; line < options.glyphRows; ++line, dst += lineBytes) {
      const uint32_t pixels = bg ^ ((fg ^ bg) & kNibbleMasks.mask[glyph[line]]);
      std::memcpy(dst, &pixels, 4);
    }
  }
}

TextRowPainter::TextRowPainter(PictureView picture, const Font& font, const RenderOptions& options,
                               PixelLayout layout)
    : picture_(picture),
      font_(font),
      options_{options.dots == 9 ? 9 : 8, std::clamp(options.scale, 1, 8), options.blink,
               std::clamp(options.glyphRows, 1, kGlyphRows), options.highFont, options.direct,
               options.directPalette, options.blinkHidden},
      layout_(layout),
      drawsPacked_(layout == PixelLayout::kNibbles && options_.dots == 8 && options_.scale == 1 &&
                   options_.direct == nullptr),
      width_(picture.width * options_.dots),
      rows_(std::max(1, WrittenRows(picture))),
      blankRow_(std::size_t(picture.width), kBlankCell),
      drawn_(drawsPacked_ ? 0 : std::size_t(width_) * std::size_t(options_.glyphRows)),
      // 8 bytes more: each pixel is widened with one store of 8 (see Draw).
      scaled_(options_.scale > 1 ? drawn_.size() * std::size_t(options_.scale) + 8 : 0),
      packed_(layout == PixelLayout::kNibbles
                  ? std::size_t(LineBytes()) * std::size_t(options_.glyphRows)
                  : 0) {}

void TextRowPainter::Draw(int row) {
  const Cell* cells = row <= picture_.rows ? picture_.Row(row) : blankRow_.data();
  if (drawsPacked_) {
    RenderPackedTextRow(cells, picture_.width, font_, options_, packed_.data());
    return;
  }
  RenderTextRow(cells, picture_.width, font_, options_, drawn_.data(), row);
  const std::size_t width = std::size_t(Width());
  if (options_.scale > 1) {
    // Eight copies of the pixel stored at once, the next pixel `scale` bytes on: a fill of
    // two or three bytes a pixel cost a call each.
    uint8_t* out = scaled_.data();
    for (uint8_t pixel : drawn_) {
      const uint64_t copies = pixel * kEveryByte;
      std::memcpy(out, &copies, 8);
      out += options_.scale;
    }
  }
  if (layout_ == PixelLayout::kNibbles) {
    const uint8_t* lines = options_.scale > 1 ? scaled_.data() : drawn_.data();
    for (std::size_t line = 0; line < std::size_t(options_.glyphRows); ++line)
      PackNibbles(lines + line * width, width, &packed_[line * std::size_t(LineBytes())]);
  }
}

// A scaled row repeats each glyph line `scale` times: the copies are the same line.
const uint8_t* TextRowPainter::Line(int line) const {
  const int scale = options_.scale;
  const std::size_t glyphLine = std::size_t(line / scale);
  if (layout_ == PixelLayout::kNibbles) return &packed_[glyphLine * std::size_t(LineBytes())];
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
