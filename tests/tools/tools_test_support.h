#pragma once
#include <string>
#include <utility>
#include <vector>

#include "draw/half_blocks.h"
#include "support/harness.h"

namespace kolbrix::testing {

// The editor at start, with the mouse or without it (then a test's cursor stays put).
struct ToolEditor : Harness {
  explicit ToolEditor(bool mouse = false) {
    Start(mouse ? std::vector<std::string>{"/Q"} : std::vector<std::string>{"/Q", "/M"});
  }

  std::size_t UndoSteps() const { return ctx.undo.Of(ctx.state.pageNumber).UndoSteps(); }
  // The drawing tool's field of the status line.
  std::string StatusField() const { return ScreenText(ctx.state.StatusRow(), 37, 42); }

  // Page cells of a rectangle as characters: '.' a space, '^' '_' '#' the half and full
  // blocks, '1' '2' '3' the shades; others as they are (below 0x80) or '?'.
  std::vector<std::string> PageCharacters(int column, int row, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = row; r < row + height; ++r) {
      std::string text;
      for (int c = column; c < column + width; ++c) text += Key(ctx.page->At(c, r).character);
      rows.push_back(text);
    }
    return rows;
  }
  std::vector<std::string> ScreenCharacters(int column, int row, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = row; r < row + height; ++r) {
      std::string text;
      for (int c = column; c < column + width; ++c) text += Key(pc.vga.CellAt(c, r).character);
      rows.push_back(text);
    }
    return rows;
  }
  // The pixel colours of a rectangle of cells, two rows of hexadecimal digits a cell row.
  std::vector<std::string> PagePixels(int column, int row, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = row; r < row + height; ++r) {
      std::string upper, lower;
      for (int c = column; c < column + width; ++c) {
        const PixelPair pair = ReadPixels(ctx.page->At(c, r), false);
        upper += "0123456789ABCDEF"[pair.upper];
        lower += "0123456789ABCDEF"[pair.lower];
      }
      rows.push_back(upper), rows.push_back(lower);
    }
    return rows;
  }
  bool PageBlank() const {
    for (int r = 1; r <= kPictureRows; ++r)
      for (int c = 1; c <= kPageColumns; ++c)
        if (ctx.page->At(c, r) != kBlankCell) return false;
    return true;
  }

  static char Key(uint8_t character) {
    switch (character) {
      case ' ': return '.';
      case kUpperHalf: return '^';
      case kLowerHalf: return '_';
      case kFullBlock: return '#';
      case 0xB0: return '1';
      case 0xB1: return '2';
      case 0xB2: return '3';
      default: return character < 0x80 ? char(character) : '?';
    }
  }
};

// ALT-T and the tool's letter in its menu.
inline HeadlessHost& ChooseTool(HeadlessHost& host, char letter) {
  return host.Extended(kScanAltT).Char(uint8_t(letter));
}

// The pointer goes to the first point (driver units, 8 to a cell), the primary button goes
// down there, the pointer passes the other points and the button comes up at the last.
inline HeadlessHost& Drag(HeadlessHost& host, const std::vector<std::pair<int, int>>& units) {
  host.MouseUnits(units.front().first, units.front().second, 0).WaitRetraces(2);
  for (const auto& [x, y] : units) host.MouseUnits(x, y, 1).WaitRetraces(2);
  return host.MouseUnits(units.back().first, units.back().second, 0).WaitRetraces(3);
}

// Driver units of a cell's upper or lower half (the cursor, and the pixel, lie one cell up and
// to the left of the pointer: the pointer at cell (c, r), 0-based, draws at cell (c, r), 1-based).
inline std::pair<int, int> Units(int column, int row, bool lower = false) {
  return {column * 8 + 3, row * 8 + (lower ? 5 : 1)};
}

}  // namespace kolbrix::testing
