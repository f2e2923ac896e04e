/*
 * Makes and resizes canvases and converts their 16 colours to and from a full DAC palette. Both
 * conversions go through kColourRegisterMap, so one reads the registers that the other writes.
 */
#include "net/canvas_document.h"

#include <algorithm>

#include "biosfont/bios_fonts.h"

namespace kolbrix {

bool CanvasSizeAllowed(int columns, int rows) {
  // Dividing the budget by the columns avoids an overflowing product, and testing columns >= 1
  // first rules out a zero divisor.
  return columns >= 1 && columns <= kMaxPictureWidth && rows >= 1 &&
         std::size_t(rows) <= kMaxPictureCells / std::size_t(columns);
}

CanvasDocument BlankCanvas(int columns, int rows) {
  CanvasDocument document;
  document.picture.Reset(columns);
  document.picture.Row(rows);  // every row exists, blank
  document.palette = DefaultCanvasPalette();
  return document;
}

void ResizeCanvas(CanvasDocument& document, int columns, int rows) {
  // The cells are copied into a second picture because another width moves the start of each row.
  Picture resized(columns);
  resized.Row(rows);
  const int keptColumns = std::min(columns, document.Columns());
  const int keptRows = std::min(rows, document.Rows());
  for (int row = 1; row <= keptRows; ++row)
    std::copy_n(document.picture.Row(row), keptColumns, resized.Row(row));
  document.picture = std::move(resized);
}

CanvasPalette DefaultCanvasPalette() { return CanvasPaletteOf(DefaultDacPalette()); }

CanvasPalette CanvasPaletteOf(const Palette& dac) {
  CanvasPalette palette{};
  for (int colour = 0; colour < 16; ++colour)
    for (int channel = 0; channel < 3; ++channel)
      palette[std::size_t(colour * 3 + channel)] =
          uint8_t(dac[std::size_t(kColourRegisterMap[std::size_t(colour)] * 3 + channel)] & 63);
  return palette;
}

Palette DacPaletteOf(const CanvasPalette& palette, const Palette& base) {
  // Registers that no text colour maps to keep their values from base.
  Palette dac = base;
  for (int colour = 0; colour < 16; ++colour)
    for (int channel = 0; channel < 3; ++channel)
      dac[std::size_t(kColourRegisterMap[std::size_t(colour)] * 3 + channel)] =
          palette[std::size_t(colour * 3 + channel)];
  return dac;
}

}  // namespace kolbrix
