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
  friend bool operator==(const TtyCell& a, const TtyCell& b) {
    return a.character == b.character && a.blink == b.blink && a.foreground == b.foreground &&
           a.background == b.background;
  }
};
static_assert(sizeof(TtyCell) == 8);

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

// What a frame is made of, kept to tell cheaply whether anything that shows has changed since
// the last frame: an idle editor presents 70 times a second.
class FrameInputs {
 public:
  // Takes the inputs as they are now; answers whether they differ from the last ones taken.
  bool Update(const Vga& vga, const MouseDriver& mouse);

 private:
  std::vector<Cell> text_;
  Palette dac_{};
  std::array<uint8_t, 16> attributeMap_{};
  std::array<int, 12> registers_{};
  bool first_ = true;
};

// Renders text memory from the start address through the attribute map and the DAC, with the
// blink bit as the mode has it, the hardware cursor, and the mouse driver's text pointer
// (the cell under it in inverted colours) while the driver shows it. Reuses frame's storage.
void RenderFrame(const Vga& vga, const MouseDriver& mouse, TtyFrame& frame);

// How many rows from the top show anything: the rows below are blank cells on black.
int RowsInUse(const TtyFrame& frame);

}  // namespace kolbrix
