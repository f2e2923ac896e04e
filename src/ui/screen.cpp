#include "ui/screen.h"

#include <cstring>

namespace kolbrix {

Cell* ScreenCells(Context& ctx) { return ctx.pc.vga.text.data(); }

void WriteAt(Context& ctx, int column, int row, std::string_view text, int foreground,
             int background, int rowLength) {
  const uint8_t attribute = uint8_t((foreground + 16 * background) & 0xFF);
  // Column and row are byte values, as the callers pass them.
  int cell = (uint8_t(row) - 1) * rowLength + (uint8_t(column) - 1);
  for (char c : text) {
    ctx.pc.vga.text[std::size_t(cell++) & (Vga::kTextCells - 1)] =
        Cell{static_cast<uint8_t>(c), attribute};
  }
}

void WriteAt(Context& ctx, int column, int row, std::string_view text, int foreground,
             int background) {
  WriteAt(ctx, column, row, text, foreground, background, ctx.state.screenColumns);
}

void FillCells(Cell* destination, std::size_t count, uint16_t cellWord) {
  std::fill_n(destination, count, Cell::FromWord(cellWord));
}

void MoveBytes(const void* source, void* destination, std::size_t count) {
  std::memmove(destination, source, count);
}

void CopyWords(const void* source, void* destination, std::size_t count) {
  // Word by word, front to back: an overlapping copy upwards repeats the first words.
  const auto* from = static_cast<const uint8_t*>(source);
  auto* to = static_cast<uint8_t*>(destination);
  for (std::size_t i = 0; i < count; ++i) {
    to[2 * i] = from[2 * i];
    to[2 * i + 1] = from[2 * i + 1];
  }
}

void SetCursorShape(Context& ctx, uint16_t shape) { ctx.pc.vga.SetCursorShape(shape); }

void WaitRetrace(Context& ctx) { ctx.pc.WaitRetrace(); }

void Beep(Context& ctx, int frequency, int milliseconds) { ctx.pc.Tone(frequency, milliseconds); }

void SelectNarrowCells(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  vga.WriteSequencer(0, 0x01);  // synchronous reset
  vga.WriteSequencer(1, 0x03);  // clocking mode: 8-dot characters
  vga.miscOutput = 0x63;        // the 25 MHz clock of a 640-pixel mode
  vga.WriteSequencer(0, 0x03);  // end of reset
  vga.WriteCrtc(9, 0x4F);       // maximum scan line 15: 16-line cells
}

}  // namespace kolbrix
