#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// The 16 text colours of a shared canvas: red, green, blue of colour 0, 1, ... 15, each 0..63
// as a DAC register holds it.
using CanvasPalette = std::array<uint8_t, 48>;

// What a collaboration server holds and hands to everyone who joins: the cells, exactly
// Columns() x Rows() of them, and what is drawn with them. Texts are UTF-8, as the protocol
// carries them.
struct CanvasDocument {
  Picture picture{kPageColumns};
  CanvasPalette palette{};
  std::string title, author, group;
  std::string date;      // CCYYMMDD
  std::string comments;  // lines separated by '\n'
  std::string fontName = "IBM VGA";
  bool iceColours = false;  // attribute bit 7 is a bright background, not blink
  bool use9pxFont = false;  // 9-pixel letter spacing

  int Columns() const { return picture.Width(); }
  int Rows() const { return picture.Rows(); }
  // x, y from 0, as the protocol counts; false outside the canvas.
  bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < Columns() && y < Rows(); }
  Cell At(int x, int y) const { return picture.Row(y + 1)[x]; }
  void Put(int x, int y, Cell cell) { picture.At(x + 1, y + 1) = cell; }
};

// The largest canvas a document may have: a picture's width and cell budget.
bool CanvasSizeAllowed(int columns, int rows);

// Blank cells (a space, light grey on black) and the VGA's colours.
CanvasDocument BlankCanvas(int columns, int rows);

// Keeps the top-left cells that fit, blank elsewhere; the size must be allowed.
void ResizeCanvas(CanvasDocument& document, int columns, int rows);

// The text colours of a VGA in text mode 3.
CanvasPalette DefaultCanvasPalette();
// The 16 colours as the DAC shows them (through the attribute map), and back.
CanvasPalette CanvasPaletteOf(const Palette& dac);
Palette DacPaletteOf(const CanvasPalette& palette, const Palette& base);

}  // namespace kolbrix
