#include "ui/console.h"

#include <algorithm>

namespace kolbrix {

namespace {

void ScrollUp(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  const int rowLength = vga.columns;
  Cell* screen = vga.text.data();
  std::copy(screen + rowLength, screen + rowLength * vga.rows, screen);
  std::fill_n(screen + rowLength * (vga.rows - 1), rowLength, Cell{0x20, ctx.console.attribute});
}

void LineFeed(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  if (vga.cursorRow + 1 >= vga.rows) {
    ScrollUp(ctx);
  } else {
    ++vga.cursorRow;
  }
}

}  // namespace

void SetTextAttribute(Context& ctx, uint8_t attribute) { ctx.console.attribute = attribute; }

void SetForegroundColour(Context& ctx, int colour) {
  ctx.console.attribute = uint8_t((ctx.console.attribute & 0x70) | (colour & 0x0F));
}

void SetBackgroundColour(Context& ctx, int colour) {
  ctx.console.attribute = uint8_t((ctx.console.attribute & 0x8F) | ((colour & 7) << 4));
}

void ConsoleWrite(Context& ctx, uint8_t character) {
  Vga& vga = ctx.pc.vga;
  switch (character) {
    case 0x0D:
      vga.cursorColumn = 0;
      return;
    case 0x0A:
      LineFeed(ctx);
      return;
    case 0x08:
      if (vga.cursorColumn > 0) --vga.cursorColumn;
      return;
    case 0x07:
      ctx.pc.Tone(800, 100);
      return;
    default:
      break;
  }
  vga.CellAt(vga.cursorColumn + 1, vga.cursorRow + 1) = Cell{character, ctx.console.attribute};
  if (++vga.cursorColumn >= vga.columns) {
    vga.cursorColumn = 0;
    LineFeed(ctx);
  }
}

void ConsoleWrite(Context& ctx, std::string_view text) {
  for (char c : text) ConsoleWrite(ctx, static_cast<uint8_t>(c));
}

int CursorColumn(const Context& ctx) { return ctx.pc.vga.cursorColumn + 1; }
int CursorRow(const Context& ctx) { return ctx.pc.vga.cursorRow + 1; }

void GotoCell(Context& ctx, int column, int row) {
  Vga& vga = ctx.pc.vga;
  vga.SetCursorPosition(std::clamp(column, 1, vga.columns) - 1, std::clamp(row, 1, vga.rows) - 1);
}

void ClearToEndOfLine(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  for (int column = vga.cursorColumn + 1; column <= vga.columns; ++column)
    vga.CellAt(column, vga.cursorRow + 1) = Cell{0x20, ctx.console.attribute};
}

void ClearScreen(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  std::fill_n(vga.text.begin(), vga.columns * vga.rows, Cell{0x20, ctx.console.attribute});
  vga.SetCursorPosition(0, 0);
}

void ClearLine(Context& ctx, int row) {
  GotoCell(ctx, 1, row);
  ClearToEndOfLine(ctx);
}

}  // namespace kolbrix
