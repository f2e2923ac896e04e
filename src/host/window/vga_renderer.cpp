#include "host/window/vga_renderer.h"

#include <algorithm>

#include "page/palette_font.h"

namespace kolbrix {

namespace {

// The driver's default text pointer: keep the character, invert the colours.
constexpr uint8_t kPointerAnd = 0x77, kPointerXor = 0x77;

// Line-graphics characters carry their eighth column into the ninth so box lines join.
bool RepeatsEighthColumn(int glyph) { return glyph >= 0xC0 && glyph <= 0xDF; }

}  // namespace

CursorLines ShownCursorLines(const Vga& vga) {
  int start = vga.CursorStart(), end = vga.CursorEnd();
  const int height = vga.CharacterHeight();
  // The VGA BIOS's cursor emulation: a shape given in the 8 lines of a CGA cell is scaled to a
  // taller font, so 0607h stays the underline at the bottom of the cell.
  if (height > 8 && end < 8) {
    if (end != start + 1) {
      start = (start + 1) * height / 8 - 1;
    } else {
      start = (end + 1) * height / 8 - 2;
    }
    end = (end + 1) * height / 8 - 1;
  }
  return {start, end};
}

int CellWidth(const Vga& vga) { return vga.NineDotCells() ? 9 : 8; }
int DisplayWidth(const Vga& vga) { return vga.columns * CellWidth(vga); }
int DisplayHeight(const Vga& vga) { return vga.rows * vga.CharacterHeight(); }

uint32_t DacColour(const std::array<uint8_t, 3>& dac) {
  return 0xFF000000u | uint32_t(DacTo8Bit(dac[0])) << 16 | uint32_t(DacTo8Bit(dac[1])) << 8 |
         DacTo8Bit(dac[2]);
}

void RenderVga(const Vga& vga, BlinkPhase phase, std::optional<int> pointerCell, Frame& frame) {
  const int cellWidth = CellWidth(vga);
  const int height = vga.CharacterHeight();
  frame.width = DisplayWidth(vga);
  frame.height = DisplayHeight(vga);
  frame.pixels.resize(std::size_t(frame.width) * std::size_t(frame.height));

  std::array<uint32_t, 16> colours;
  for (int c = 0; c < 16; ++c) colours[std::size_t(c)] = DacColour(vga.TextColour(c));

  const int cursorCell = vga.cursorRow * vga.columns + vga.cursorColumn;
  const CursorLines cursor = ShownCursorLines(vga);
  // A start line after the end line shows no cursor, as on a VGA.
  const bool cursorShown = phase.cursorOn && !vga.CursorHidden() && cursor.start <= cursor.end;
  const int mask = Vga::kTextCells - 1;

  uint32_t* out = frame.pixels.data();
  for (int y = 0; y < frame.height; ++y) {
    const int scan = y + vga.PresetRowScan();
    const int textRow = scan / height;
    const int line = scan % height;
    const bool cursorLine = cursorShown && line >= cursor.start && line <= cursor.end;
    for (int column = 0; column < vga.columns; ++column) {
      const int address = (vga.StartAddress() + textRow * vga.columns + column) & mask;
      Cell cell = vga.text[std::size_t(address)];
      if (pointerCell && *pointerCell == address)
        cell.attribute = uint8_t((cell.attribute & kPointerAnd) ^ kPointerXor);
      int foreground = cell.attribute & 0x0F;
      int background = cell.attribute >> 4;
      if (vga.blinkEnabled) {
        background &= 7;
        if ((cell.attribute & 0x80) && !phase.textOn) foreground = background;
      }
      const uint32_t fg = colours[std::size_t(foreground)];
      const uint32_t bg = colours[std::size_t(background)];
      if (cursorLine && address == cursorCell) {
        std::fill_n(out, cellWidth, fg);
        out += cellWidth;
        continue;
      }
      const uint8_t bits = vga.GlyphRow(cell.character, line);
      for (int bit = 7; bit >= 0; --bit) *out++ = (bits >> bit) & 1 ? fg : bg;
      if (cellWidth == 9) *out++ = RepeatsEighthColumn(cell.character) && (bits & 1) ? fg : bg;
    }
  }
}

}  // namespace kolbrix
