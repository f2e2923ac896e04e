#include "state/undo_history.h"

#include <algorithm>

namespace kolbrix {

namespace {

// The span of `before` that differs from `now` (count cells each) added to the step; nothing
// when they are the same.
void AddDifference(ChangeStep& step, int row, const Cell* before, const Cell* now, int count) {
  int first = 0, last = count - 1;
  while (first < count && before[first] == now[first]) ++first;
  if (first == count) return;
  while (before[last] == now[last]) --last;
  step.spans.push_back({uint16_t(row), uint16_t(first), uint16_t(last - first + 1)});
  step.cells.insert(step.cells.end(), before + first, before + last + 1);
}

}  // namespace

std::size_t ChangeStep::Bytes() const {
  std::size_t bytes =
      sizeof(ChangeStep) + spans.capacity() * sizeof(Span) + cells.capacity() * sizeof(Cell);
  if (wholePage) bytes += sizeof(PageBuffer) + wholePage->cells.size() * sizeof(Cell);
  return bytes;
}

void ChangeStep::SwapWith(PageBuffer& page) {
  if (wholePage) {
    std::swap(page, *wholePage);
    return;
  }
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
  if (recordedPage_) return;  // the whole page is kept already
  first = std::max(first, 0);
  last = std::min(last, page.MarginRow());
  if (recorded_.size() < std::size_t(page.MarginRow()) + 1) recorded_.resize(std::size_t(page.MarginRow()) + 1);
  for (int row = first; row <= last; ++row) {
    if (recorded_[std::size_t(row)]) continue;
    recorded_[std::size_t(row)] = true;
    recordedRows_.push_back({uint16_t(row), recordedCells_.size()});
    recordedCells_.insert(recordedCells_.end(), page.Row(row), page.Row(row) + page.RowCells(row));
  }
}

void UndoHistory::RecordWholePage(const PageBuffer& page) {
  if (recordedPage_) return;
  recordedPage_ = std::make_unique<PageBuffer>(page);
  for (const RecordedRow& recorded : recordedRows_)
    std::copy_n(&recordedCells_[recorded.at], page.RowCells(recorded.row),
                recordedPage_->Row(recorded.row));
  ForgetRecorded();
}

void UndoHistory::ForgetRecorded() {
  for (const RecordedRow& recorded : recordedRows_) recorded_[recorded.row] = false;
  recordedRows_.clear();
  recordedCells_.clear();
}

bool UndoHistory::Close(const PageBuffer& page, CursorPlace cursor, uint64_t sequence,
                        std::size_t maxSteps) {
  if (!open_) return false;
  open_ = false;
  ChangeStep step;
  if (recordedPage_ && recordedPage_->Width() == page.Width() &&
      recordedPage_->Rows() == page.Rows()) {
    // Back at the size it began with: the rows that differ are all the step needs.
    for (int row = 0; row <= page.MarginRow(); ++row)
      AddDifference(step, row, recordedPage_->Row(row), page.Row(row), page.RowCells(row));
  } else if (recordedPage_) {
    step.wholePage = std::move(recordedPage_);
  }
  recordedPage_.reset();
  for (const RecordedRow& recorded : recordedRows_)
    AddDifference(step, recorded.row, &recordedCells_[recorded.at], page.Row(recorded.row),
                  page.RowCells(recorded.row));
  ForgetRecorded();
  if (step.spans.empty() && !step.wholePage) return false;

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
  ForgetRecorded();
  recordedPage_.reset();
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
