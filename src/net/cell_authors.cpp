/*
 * Keeps a stamp of the last write for each cell, so that undo and redo touch only cells nobody has
 * written since. OwnStep saves the stamp a cell had before the step and sets the step's own;
 * OthersWrote sets a fresh one. Undo and Redo swap the two where the expected stamp still stands,
 * and Redo works from the list Undo left.
 */
#include "net/cell_authors.h"

#include <algorithm>

namespace kolbrix {

CellAuthors::Stamp CellAuthors::Current(Key key) const {
  const auto it = writers_.find(key);
  return it == writers_.end() ? 0 : it->second;
}

void CellAuthors::OwnStep(uint64_t step, std::span<const CellPlace> cells) {
  auto [it, added] = steps_.try_emplace(step);
  Step& record = it->second;
  if (added) record.stamp = nextStamp_++;
  for (const CellPlace place : cells) {
    const Key key = KeyOf(place);
    // try_emplace keeps the first stamp saved when a step writes a cell twice; the second pass
    // would save the step's own.
    record.before.try_emplace(key, Current(key));
    writers_[key] = record.stamp;
  }
}

void CellAuthors::OthersWrote(std::span<const CellPlace> cells) {
  const Stamp stamp = nextStamp_++;
  for (const CellPlace place : cells) writers_[KeyOf(place)] = stamp;
}

StepCells CellAuthors::Undo(uint64_t step) {
  StepCells cells;
  const auto it = steps_.find(step);
  if (it == steps_.end()) return cells;
  Step& record = it->second;
  record.undone.clear();
  for (const auto& [key, before] : record.before) {
    if (Current(key) != record.stamp) {
      ++cells.left;
      continue;
    }
    writers_[key] = before;
    record.undone.push_back(key);
  }
  // Hash order is arbitrary; sorted keys go row by row, as y fills the high half.
  std::sort(record.undone.begin(), record.undone.end());
  for (const Key key : record.undone) cells.restore.push_back(PlaceOf(key));
  return cells;
}

StepCells CellAuthors::Redo(uint64_t step) {
  StepCells cells;
  const auto it = steps_.find(step);
  if (it == steps_.end()) return cells;
  Step& record = it->second;
  for (const Key key : record.undone) {
    if (Current(key) != record.before.at(key)) {
      ++cells.left;
      continue;
    }
    writers_[key] = record.stamp;
    cells.restore.push_back(PlaceOf(key));
  }
  record.undone.clear();
  return cells;
}

void CellAuthors::Forget(uint64_t step) { steps_.erase(step); }

}  // namespace kolbrix
