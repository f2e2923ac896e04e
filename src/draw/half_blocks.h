#pragma once
#include <cstdint>

#include "page/cell.h"

namespace kolbrix {

// Half-block pixels: every cell is an upper and a lower pixel, so a grid of h rows is 2h
// pixels tall. Pixel (x, y), 1-based, lies in column x of cell row (y + 1) / 2, the upper
// pixel when y is odd.
inline constexpr uint8_t kUpperHalf = 0xDF, kLowerHalf = 0xDC, kFullBlock = 0xDB;

inline constexpr int PixelRowsOf(int cellRows) { return 2 * cellRows; }
inline constexpr int CellRowOfPixel(int y) { return (y + 1) / 2; }
inline constexpr bool IsLowerPixel(int y) { return y % 2 == 0; }
// The pixel row of a cell row's upper or lower half: where a pointer in that half paints.
inline constexpr int PixelRowOf(int cellRow, bool lower) { return 2 * cellRow - (lower ? 0 : 1); }

struct PixelPair {
  uint8_t upper = 0, lower = 0;  // colours 0..15
  friend constexpr bool operator==(PixelPair, PixelPair) = default;
};

// The colours a cell's two pixels show. ▀, ▄ and █ show their foreground where they cover the
// cell and their background elsewhere; any other character is two pixels of its background.
// With `blink` (attribute bit 7 blinks) a background is one of colours 0..7.
PixelPair ReadPixels(Cell cell, bool blink);

struct HalfBlockCell {
  Cell cell;
  // Blink only: the pixel not painted was bright like the painted one, and a cell cannot
  // show two bright colours, so it took the dark colour of its own.
  bool colourChanged = false;
};

// The cell that shows `pixels`, from `old`: the old cell stays when it is a pixel pair showing
// them already (▀, ▄, █ or a space, not blinking).
// Two pixels of one colour are a space on it (the blank cell's foreground), or a full block
// where the colour cannot be a background. Of two colours the painted pixel (`lowerPainted`
// names it) is the foreground, ▀ or ▄, over the other as background; without bright
// backgrounds a bright other pixel is the foreground instead, and when both are bright the
// other takes its dark colour.
HalfBlockCell EncodePixels(PixelPair pixels, Cell old, bool lowerPainted, bool blink);

// The cell with one pixel painted in `colour`, the other keeping the colour it shows.
HalfBlockCell PaintPixel(Cell old, bool lower, uint8_t colour, bool blink);

}  // namespace kolbrix
