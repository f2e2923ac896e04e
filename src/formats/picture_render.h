#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "formats/direct_colours.h"
#include "page/cell.h"
#include "page/palette_font.h"
#include "page/picture.h"
#include "page/pixel_image.h"

namespace kolbrix {

inline constexpr int kGlyphRows = 16;

struct RenderOptions {
  int dots = 8;   // cell width: 8, or 9 as a VGA in its 720-pixel text mode
  int scale = 1;  // every dot drawn as scale x scale pixels
  // Attribute bit 7 blinks: drawn as the first frame shows it, the character visible and the
  // background from bits 4..6 only. Otherwise it brightens the background.
  bool blink = false;
  int glyphRows = kGlyphRows;  // lines of a cell, 1 to 16: a font's height (in 16-byte slots)
  // The second half of a 512-character font, for the cells whose attribute has bit 3 set (a
  // VGA's second character map); null: one font.
  const Font* highFont = nullptr;
  // Colours the file gave as red, green and blue, drawn as the image colours `directPalette`
  // gives them (16 onwards: one byte a pixel); null: the 16 text colours alone.
  const DirectColours* direct = nullptr;
  const DirectPalette* directPalette = nullptr;
  // With `blink`: the phase in which the blinking characters are not shown (a VGA blinks
  // them every 16 of its 70 frames a second).
  bool blinkHidden = false;
};

// Draws one row of `columns` cells at one dot per pixel into `out` (glyphRows lines of
// columns x dots pixels, each pixel a text colour 0..15). In 9-dot cells the line-graphics
// glyphs 0xC0..0xDF repeat their 8th column into the 9th; the others get a background column.
void RenderTextRow(const Cell* cells, int columns, const Font& font, const RenderOptions& options,
                   uint8_t* out, int row = 0);
// 16 lines with bright backgrounds.
inline void RenderTextRow(const Cell* cells, int columns, const Font& font, int dots, uint8_t* out) {
  RenderTextRow(cells, columns, font, RenderOptions{dots}, out);
}

// The same row of 8-dot cells as a 16-colour PNG holds it: two pixels to a byte, the left one
// in the high nibble (four bytes a cell on each line).
void RenderPackedTextRow(const Cell* cells, int columns, const Font& font,
                         const RenderOptions& options, uint8_t* out);

// How lines are handed out: a text colour a byte, or two to a byte as RenderPackedTextRow.
enum class PixelLayout { kBytes, kNibbles };

// A picture's image drawn one text row at a time, so that only one row's pixels are ever
// held: rows 1 .. last used row (one blank row for an empty picture).
class TextRowPainter {
 public:
  TextRowPainter(PictureView picture, const Font& font, const RenderOptions& options,
                 PixelLayout layout = PixelLayout::kBytes);

  int Width() const { return width_ * options_.scale; }  // pixels of a line
  int Rows() const { return rows_; }                     // text rows of the image
  int Scale() const { return options_.scale; }
  int LinesPerRow() const { return options_.glyphRows * options_.scale; }
  int Height() const { return rows_ * LinesPerRow(); }

  // Draws text row `row` (1..Rows()); Line then gives its pixel lines.
  void Draw(int row);
  // Pixel line 0..LinesPerRow()-1 of the row drawn last: Width() pixels, LineBytes() bytes.
  const uint8_t* Line(int line) const;
  int LineBytes() const { return layout_ == PixelLayout::kNibbles ? (Width() + 1) / 2 : Width(); }

 private:
  PictureView picture_;
  const Font& font_;
  RenderOptions options_;  // dots 8 or 9, scale 1..8, glyph rows 8 or 16
  PixelLayout layout_;
  bool drawsPacked_;  // nibbles drawn at once, without pixels a byte first
  int width_;  // pixels of a line before scaling
  int rows_;
  std::vector<Cell> blankRow_;
  std::vector<uint8_t> drawn_;   // glyphRows lines of width_ pixels
  std::vector<uint8_t> scaled_;  // the same lines widened by the scale, when it is above 1
  std::vector<uint8_t> packed_;  // glyphRows lines of LineBytes(), in nibbles
};

// The image TextRowPainter draws, whole, with the text colours of the palette. Only for
// pictures the size of a page: a picture's image may be far larger than its cells.
PixelImage RenderPicture(PictureView picture, const Palette& palette, const Font& font,
                         const RenderOptions& options);

}  // namespace kolbrix
