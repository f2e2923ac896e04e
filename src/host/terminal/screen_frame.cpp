#include "host/terminal/screen_frame.h"

#include <algorithm>
#include <cstring>

#include "page/palette_font.h"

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

bool FrameInputs::Update(const Vga& vga, const MouseDriver& mouse) {
  const int count = vga.columns * vga.rows;
  const int start = vga.StartAddress();
  const std::array<int, 12> registers = {
      vga.columns, vga.rows, start, vga.blinkEnabled, vga.cursorColumn, vga.cursorRow,
      vga.crtc[9] | (vga.crtc[0x0A] << 8) | (vga.crtc[0x0B] << 16),
      mouse.installed, mouse.showCount, mouse.x, mouse.y, 0};
  bool changed = first_ || registers != registers_ || vga.dac != dac_ ||
                 vga.attributeMap != attributeMap_ || int(text_.size()) != count;
  text_.resize(std::size_t(count));
  // The visible cells, which may wrap around the end of text memory.
  const int first = std::min(count, Vga::kTextCells - (start & (Vga::kTextCells - 1)));
  const Cell* from = vga.text.data() + (start & (Vga::kTextCells - 1));
  if (!changed) {
    changed = std::memcmp(from, text_.data(), std::size_t(first) * sizeof(Cell)) != 0 ||
              std::memcmp(vga.text.data(), text_.data() + first,
                          std::size_t(count - first) * sizeof(Cell)) != 0;
  }
  if (changed) {
    std::copy(from, from + first, text_.begin());
    std::copy(vga.text.begin(), vga.text.begin() + (count - first), text_.begin() + first);
    registers_ = registers;
    dac_ = vga.dac;
    attributeMap_ = vga.attributeMap;
    first_ = false;
  }
  return changed;
}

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

int RowsInUse(const TtyFrame& frame) {
  const auto shows = [](const TtyCell& cell) {
    const bool blankGlyph = cell.character == 0x00 || cell.character == 0x20 || cell.character == 0xFF;
    return cell.background != Rgb{} || !(blankGlyph || cell.foreground == cell.background);
  };
  for (int row = frame.rows; row > 0; --row) {
    const auto first = frame.cells.begin() + std::ptrdiff_t((row - 1) * frame.columns);
    if (std::any_of(first, first + frame.columns, shows)) return row;
  }
  return 0;
}

}  // namespace kolbrix
