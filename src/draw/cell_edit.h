#pragma once
#include <cstdint>
#include <vector>

#include "draw/cell_grid.h"

namespace kolbrix {

struct CellChange {
  int column = 1, row = 1;
  Cell before, after;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};

// What one stroke or shape does to the grid: every cell it changes, once, with what it held
// before and holds after. One undo step: the caller records Rows() in the history, applies the
// list to the page and closes the step.
struct ChangeList {
  std::vector<CellChange> cells;

  bool Empty() const { return cells.empty(); }
  // The rows the changes lie in, top to bottom, each once.
  std::vector<int> Rows() const;
  void Apply(const CellGrid& grid) const;
  void Revert(const CellGrid& grid) const;
};

// A tool's cells over the grid it draws on, the grid itself untouched: reads see what the tool
// has set so far, so a stroke builds on its own cells, and a shape can be shown before it is
// drawn into the page.
class CellEdit {
 public:
  explicit CellEdit(const CellGrid& grid);

  const CellGrid& Grid() const { return grid_; }
  // The cell as the tool has left it.
  Cell Get(int column, int row) const;
  // The tool has set the cell, whether or not to another value.
  bool Touched(int column, int row) const { return slot_[grid_.Index(column, row)] != kNone; }
  void Set(int column, int row, Cell cell);

  // The cells set to something other than the grid holds, in the order first set.
  ChangeList Changes() const;

 private:
  static constexpr int32_t kNone = -1;
  CellGrid grid_;
  std::vector<int32_t> slot_;  // per grid cell: its place in cells_, or kNone
  std::vector<CellChange> cells_;
};

}  // namespace kolbrix
