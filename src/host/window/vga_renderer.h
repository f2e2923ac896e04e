#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/vga.h"

namespace kolbrix {

// A picture of the display, one 0xAARRGGBB word per pixel, row after row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// Where the two VGA blink counters stand: the cursor toggles every 16 frames, blinking
// characters every 32.
struct BlinkPhase {
  bool cursorOn = true;
  bool textOn = true;

  static BlinkPhase AtFrame(uint64_t frame) {
    return {((frame >> 4) & 1) == 0, ((frame >> 5) & 1) == 0};
  }
  friend bool operator==(BlinkPhase, BlinkPhase) = default;
};

// The scan lines the hardware cursor covers. The shape is kept as the program set it through
// the BIOS; the lines are those the VGA BIOS would program for the current font.
struct CursorLines {
  int start = 0, end = 0;
  friend bool operator==(CursorLines, CursorLines) = default;
};
CursorLines ShownCursorLines(const Vga& vga);

// The pixel size of what the current mode shows.
int CellWidth(const Vga& vga);
int DisplayWidth(const Vga& vga);
int DisplayHeight(const Vga& vga);

// The 0xAARRGGBB a 6-bit DAC colour shows as.
uint32_t DacColour(const std::array<uint8_t, 3>& dac);

// Draws the text display into frame (resized to the display) as the VGA scans it out: from the
// start address and preset row scan on, glyphs from plane 2, colours through the attribute map
// and the DAC, the hardware cursor in its shape. pointerCell, when given, is the memory cell the
// mouse driver's text pointer stands on (drawn with the driver's default masks).
void RenderVga(const Vga& vga, BlinkPhase phase, std::optional<int> pointerCell, Frame& frame);

}  // namespace kolbrix
