#include "host/terminal/screen_frame.h"

#include <algorithm>

namespace kolbrix {

namespace {

CursorLook LookOf(const Vga& vga) {
  const int start = vga.CursorStart(), end = vga.CursorEnd(), height = vga.CharacterHeight();
  if (vga.CursorHidden() || start > end || start >= height) return CursorLook::kHidden;
  // A cursor covering half the cell or more reads as a block.
  return (std::min(end, height - 1) - start + 1) * 2 >= height ? CursorLook::kBlock
                                                               : CursorLook::kUnderline;
}

}  // namespace

void RenderFrame(const Vga& vga, const MouseDriver& mouse, TtyFrame& frame) {
  frame.columns = vga.columns;
  frame.rows = vga.rows;
  const int count = vga.columns * vga.rows;
  frame.cells.resize(std::size_t(count));

  std::array<Rgb, 16> colours;
  for (int c = 0; c < 16; ++c) {
    const auto dac = vga.TextColour(c);
    colours[std::size_t(c)] = {DacTo8Bit(dac[0]), DacTo8Bit(dac[1]), DacTo8Bit(dac[2])};
  }
  int pointer = -1;
  if (mouse.installed && mouse.showCount >= 0) {
    const int column = mouse.x / 8, row = mouse.y / 8;
    if (column >= 0 && column < vga.columns && row >= 0 && row < vga.rows)
      pointer = row * vga.columns + column;
  }

  const int start = vga.StartAddress();
  for (int i = 0; i < count; ++i) {
    const Cell cell = vga.text[std::size_t((start + i) & (Vga::kTextCells - 1))];
    uint8_t attribute = cell.attribute;
    // The driver's default text pointer: screen mask 77FFh, pointer mask 7700h.
    if (i == pointer) attribute = uint8_t((attribute & 0x77) ^ 0x77);
    TtyCell& out = frame.cells[std::size_t(i)];
    out.character = cell.character;
    out.foreground = colours[attribute & 15];
    if (vga.blinkEnabled) {
      out.blink = (attribute & 0x80) != 0;
      out.background = colours[(attribute >> 4) & 7];
    } else {
      out.blink = false;
      out.background = colours[attribute >> 4];
    }
  }

  const int at = vga.cursorRow * vga.columns + vga.cursorColumn - start;
  frame.cursor = {};
  if (at >= 0 && at < count && vga.cursorColumn < vga.columns) {
    frame.cursor.column = at % vga.columns;
    frame.cursor.row = at / vga.columns;
    frame.cursor.look = LookOf(vga);
  }
}

}  // namespace kolbrix
