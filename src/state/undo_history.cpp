#include "state/undo_history.h"

#include <algorithm>

namespace kolbrix {

std::size_t ChangeStep::Bytes() const {
  return sizeof(ChangeStep) + spans.capacity() * sizeof(Span) + cells.capacity() * sizeof(Cell);
}

void ChangeStep::SwapWith(PageBuffer& page) {
  Cell* held = cells.data();
  for (const Span& span : spans) {
    Cell* onPage = page.Row(span.row) + span.firstColumn;
    std::swap_ranges(onPage, onPage + span.count, held);
    held += span.count;
  }
}

void UndoHistory::Begin(ChangeKind kind, CursorPlace cursor) {
  open_ = true;
  openKind_ = kind;
  openCursor_ = cursor;
}

void UndoHistory::Record(const PageBuffer& page, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, kPageBufferRows - 1);
  for (int row = first; row <= last; ++row) {
    if (recorded_[std::size_t(row)]) continue;
    recorded_.set(std::size_t(row));
    recordedRows_.push_back(uint16_t(row));
    recordedCells_.insert(recordedCells_.end(), page.Row(row), page.Row(row) + kPageColumns);
  }
}

bool UndoHistory::Close(const PageBuffer& page, CursorPlace cursor, uint64_t sequence,
                        std::size_t maxSteps) {
  if (!open_) return false;
  open_ = false;
  ChangeStep step;
  for (std::size_t i = 0; i < recordedRows_.size(); ++i) {
    const Cell* before = &recordedCells_[i * kPageColumns];
    const Cell* now = page.Row(recordedRows_[i]);
    int first = 0, last = kPageColumns - 1;
    while (first < kPageColumns && before[first] == now[first]) ++first;
    if (first == kPageColumns) continue;
    while (before[last] == now[last]) --last;
    step.spans.push_back({recordedRows_[i], uint8_t(first), uint8_t(last - first + 1)});
    step.cells.insert(step.cells.end(), before + first, before + last + 1);
  }
  recorded_.reset();
  recordedRows_.clear();
  recordedCells_.clear();
  if (step.spans.empty()) return false;

  step.spans.shrink_to_fit();
  step.cells.shrink_to_fit();
  step.cursorBefore = openCursor_;
  step.cursorAfter = cursor;
  step.sequence = sequence;
  for (const ChangeStep& gone : redo_) bytes_ -= gone.Bytes();
  redo_.clear();
  bytes_ += step.Bytes();
  undo_.push_back(std::move(step));
  while (undo_.size() > maxSteps) DropOldest();
  return true;
}

bool UndoHistory::Undo(PageBuffer& page, CursorPlace& cursor) {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  redo_.back().SwapWith(page);
  cursor = redo_.back().cursorBefore;
  return true;
}

bool UndoHistory::Redo(PageBuffer& page, CursorPlace& cursor) {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  undo_.back().SwapWith(page);
  cursor = undo_.back().cursorAfter;
  return true;
}

void UndoHistory::Clear() {
  open_ = false;
  recorded_.reset();
  recordedRows_.clear();
  recordedCells_.clear();
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoHistory::DropOldest() {
  if (undo_.empty()) return;
  bytes_ -= undo_.front().Bytes();
  undo_.pop_front();
}

void UndoHistories::Close(int page, const PageBuffer& buffer, CursorPlace cursor) {
  const uint64_t sequence = nextSequence_;
  if (!Of(page).Close(buffer, cursor, sequence, maxSteps_)) return;
  ++nextSequence_;
  while (Bytes() > maxBytes_) {
    UndoHistory* oldest = nullptr;
    for (UndoHistory& history : pages_) {
      const uint64_t s = history.OldestSequence();
      if (s != 0 && (!oldest || s < oldest->OldestSequence())) oldest = &history;
    }
    // The step just kept stays, whatever it takes.
    if (!oldest || oldest->OldestSequence() == sequence) break;
    oldest->DropOldest();
  }
}

std::size_t UndoHistories::Bytes() const {
  std::size_t total = 0;
  for (const UndoHistory& history : pages_) total += history.Bytes();
  return total;
}

}  // namespace kolbrix
