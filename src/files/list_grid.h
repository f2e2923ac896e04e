#pragma once
#include <algorithm>
#include <string>

namespace kolbrix {

// The scrolling grid of names both file choosers show: columns of seven cells filled top to
// bottom, scrolled a whole column at a time, so the first cell always shows entry 1 plus a
// multiple of 7. Entries and cells are numbered from 1.
struct ListGrid {
  static constexpr int kRows = 7;

  int columns = 5;  // 5 in the file browser, 3 in the file picker
  int offset = 1;   // the entry in the first cell
  int cell = 1;     // the highlighted cell

  int Cells() const { return kRows * columns; }
  int Highlighted() const { return offset + cell - 1; }
  // The grid's column (0-based) and row (1..7) of a cell.
  static int ColumnOf(int cell) { return (cell - 1) / kRows; }
  static int RowOf(int cell) { return (cell - 1) % kRows + 1; }

  void Home() { offset = 1, cell = 1; }

  // The cell whose entry is shown at a 1-based screen cell, when cell 1 starts at (left, top)
  // and the grid's columns start 15 apart; shownWidth(cell) is how many characters the cell's
  // name takes as drawn, a long one running into the empty cells to its right. 0 where no name
  // is: beside a short name is no click on it.
  template <typename ShownWidth>
  int EntryCellAt(int column, int row, int left, int top, int count,
                  ShownWidth&& shownWidth) const {
    const int gridRow = row - top, across = column - left;
    if (gridRow < 0 || gridRow >= kRows || across < 0) return 0;
    for (int gridColumn = std::min(across / 15, columns - 1); gridColumn >= 0; --gridColumn) {
      const int cell = gridColumn * kRows + gridRow + 1;
      if (offset + cell - 1 > count) continue;
      return across - 15 * gridColumn < shownWidth(cell) ? cell : 0;
    }
    return 0;
  }

  // Highlights the entry, scrolling whole columns only as far as it takes to show it.
  void Show(int entry) {
    Home();
    while (entry - offset >= Cells()) offset += kRows;
    cell = entry - offset + 1;
  }

  // The grid columns a cell's name may take: its own and the empty ones to its right. The grid
  // fills column by column, so past the first empty cell of a row the rest of it is empty too.
  int Room(int of, int count) const {
    int room = 1;
    while (ColumnOf(of) + room < columns && offset + of - 1 + kRows * room > count) ++room;
    return room;
  }

  // The mouse wheel: a column per step (negative back), as far as there are entries; the cursor
  // keeps its cell unless no entry is left under it.
  void Scroll(int steps, int count) {
    for (; steps > 0 && offset + Cells() <= count; --steps) offset += kRows;
    for (; steps < 0 && offset > 1; ++steps) offset -= kRows;
    if (Highlighted() > count && count >= offset) cell = count - offset + 1;
  }

  // From the top of a column to the bottom of the one before; at cell 1 the grid scrolls back.
  void Up() {
    if (cell > 1) {
      --cell;
    } else if (offset > 1) {
      offset -= kRows;
      cell = kRows;
    }
  }

  // Nothing on the last entry; at the last cell the grid scrolls and the cursor goes to the top
  // of the last column, which then holds the next entry.
  void Down(int count) {
    if (Highlighted() >= count) return;
    if (cell < Cells()) {
      ++cell;
    } else {
      offset += kRows;
      cell = Cells() - kRows + 1;
    }
  }

  void Left() {
    if (cell > kRows) {
      cell -= kRows;
    } else if (offset > 1) {
      offset -= kRows;
    }
  }

  // Scrolls from the last column only while entries lie beyond the visible ones, and never
  // leaves the cursor past the last entry.
  void Right(int count) {
    if (cell < Cells() - kRows + 1) {
      cell += kRows;
    } else if (offset + Cells() <= count) {
      offset += kRows;
    }
    if (Highlighted() > count && count >= offset) cell = count - offset + 1;
  }
};

// The 12 columns of a listed name, more when its row has room: a name that fits is shown whole,
// a longer one is cut with a final 0xAF (the glyph of two small arrows) to show it goes on.
inline std::string FittedName(const std::string& name, int room) {
  const std::size_t width = std::size_t(12 + 15 * (room - 1));
  if (name.size() > width) return name.substr(0, width - 1) + "\xAF";
  return name.size() < 12 ? name + std::string(12 - name.size(), ' ') : name;
}

}  // namespace kolbrix
