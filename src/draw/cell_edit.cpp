/*
 * Gathers a tool's cell changes beside the grid, then writes them to it or takes them back. Set
 * files each cell once, in a slot that Get and later Sets find through the grid index; Changes
 * turns the entries into a list. The grid is read live through a view, so its cells must outlive
 * the edit.
 */
#include "draw/cell_edit.h"

#include <algorithm>

namespace kolbrix {

std::vector<int> ChangeList::Rows() const {
  std::vector<int> rows;
  rows.reserve(cells.size());
  for (const CellChange& change : cells) rows.push_back(change.row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void ChangeList::Apply(const CellGrid& grid) const {
  for (const CellChange& change : cells) grid.At(change.column, change.row) = change.after;
}

void ChangeList::Revert(const CellGrid& grid) const {
  for (const CellChange& change : cells) grid.At(change.column, change.row) = change.before;
}

CellEdit::CellEdit(const CellGrid& grid)
    : grid_(grid), slot_(std::size_t(grid.Width()) * std::size_t(grid.Height()), kNone) {}

Cell CellEdit::Get(int column, int row) const {
  const int32_t slot = slot_[grid_.Index(column, row)];
  return slot == kNone ? grid_.At(column, row) : cells_[std::size_t(slot)].after;
}

void CellEdit::Set(int column, int row, Cell cell) {
  int32_t& slot = slot_[grid_.Index(column, row)];
  if (slot == kNone) {
    slot = int32_t(cells_.size());
    cells_.push_back({column, row, grid_.At(column, row), cell});
  } else {
    // `before` stays as the first touch found it, so a cell painted back to its old value drops
    // out of Changes.
    cells_[std::size_t(slot)].after = cell;
  }
}

ChangeList CellEdit::Changes() const {
  ChangeList list;
  for (const CellChange& change : cells_)
    if (change.after != change.before) list.cells.push_back(change);
  return list;
}

}  // namespace kolbrix
