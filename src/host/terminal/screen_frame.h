#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "pc/mouse_driver.h"
#include "pc/vga.h"

namespace kolbrix {

using Rgb = std::array<uint8_t, 3>;  // 8 bits a channel

// One cell as a terminal can show it: the glyph and the colours it ends up in.
struct TtyCell {
  uint8_t character = 0x20;
  bool blink = false;
  Rgb foreground{};
  Rgb background{};
  friend bool operator==(const TtyCell&, const TtyCell&) = default;
};

enum class CursorLook : uint8_t { kHidden, kUnderline, kBlock };

struct TtyCursor {
  int column = 0;  // 0-based on the screen
  int row = 0;
  CursorLook look = CursorLook::kHidden;
  friend bool operator==(const TtyCursor&, const TtyCursor&) = default;
};

// What the VGA shows, resolved for a terminal.
struct TtyFrame {
  int columns = 0;
  int rows = 0;
  std::vector<TtyCell> cells;  // row by row
  TtyCursor cursor;
};

// A 6-bit DAC channel as 8 bits.
constexpr uint8_t DacTo8Bit(uint8_t v) { return uint8_t(((v & 63) << 2) | ((v & 63) >> 4)); }

// Renders text memory from the start address through the attribute map and the DAC, with the
// blink bit as the mode has it, the hardware cursor, and the mouse driver's text pointer
// (the cell under it in inverted colours) while the driver shows it. Reuses frame's storage.
void RenderFrame(const Vga& vga, const MouseDriver& mouse, TtyFrame& frame);

}  // namespace kolbrix
