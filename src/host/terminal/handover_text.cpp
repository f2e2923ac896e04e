#include "host/terminal/handover_text.h"

#include <algorithm>

#include "text/cp437.h"

namespace kolbrix {

namespace {

bool Blank(uint8_t character) { return character == 0x00 || character == 0x20; }

// The row's cells up to (not including) the 0-based column `end`, without trailing blanks.
std::string RowText(const Vga& vga, int row, int end) {
  while (end > 0 && Blank(vga.CellAt(end, row).character)) --end;
  std::string text;
  for (int column = 1; column <= end; ++column) {
    const uint8_t character = vga.CellAt(column, row).character;
    AppendCp437AsUtf8(text, Blank(character) ? uint8_t(' ') : character);
  }
  return text;
}

}  // namespace

std::string HandoverText(const Vga& vga) {
  const int cursorRow = std::clamp(vga.cursorRow, 0, vga.rows - 1);
  const int cursorColumn = std::clamp(vga.cursorColumn, 0, vga.columns);
  std::string lines;
  for (int row = 1; row <= cursorRow; ++row) lines += RowText(vga, row, vga.columns) + "\r\n";
  lines += RowText(vga, cursorRow + 1, cursorColumn);
  // Nothing written at all: leave the terminal as it is.
  if (lines.find_first_not_of("\r\n") == std::string::npos) return {};
  return lines;
}

}  // namespace kolbrix
