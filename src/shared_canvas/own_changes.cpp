// What a pass of the editing loop changed on the shared page: found by comparing the page with
// the copy of the canvas, credited to the undo steps that made it, sent to the server.
#include <algorithm>
#include <cstring>

#include "net/wire_text.h"
#include "shared_canvas/shared_canvas.h"

namespace kolbrix {

namespace {

std::string CellCount(int count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

}  // namespace

std::vector<SharedCanvas::Key> SharedCanvas::ChangedCells(const Context& ctx) {
  std::vector<Key> changed;
  if (!OnPage(ctx)) return changed;
  const int columns = RegionColumns();
  for (int y = 0; y < RegionRows(); ++y) {
    const Cell* row = ctx.page->Row(y + 1);
    const Cell* seen = &seen_[std::size_t(y) * std::size_t(columns_)];
    if (std::memcmp(row, seen, std::size_t(columns) * sizeof(Cell)) == 0) continue;
    for (int x = 0; x < columns; ++x)
      if (row[x] != seen[x]) changed.push_back(KeyOf(x, y));
  }
  return changed;
}

// The cells this pass changed are this user's work in the step that made them: the open one,
// under the number it will be kept with, or the one the pass closed. They are credited now, in
// the order the writes happened, so that a cell someone else drew on later stays theirs.
void SharedCanvas::CreditChanges(const Context& ctx, const std::vector<Key>& changed,
                                 uint64_t undoTop) {
  if (changed.empty()) return;
  const uint64_t step = ctx.undo.Of(page_).Open() ? ctx.undo.NextSequence()
                        : undoTop > lastSequence_ ? undoTop
                                                  : 0;
  if (step == 0) return;
  std::vector<CellPlace> places;
  places.reserve(changed.size());
  for (const Key key : changed) places.push_back(PlaceOf(key));
  authors_.OwnStep(step, places);
  ownSteps_.insert(step);
}

// An undo or redo of one of this user's steps swapped all of its cells; those that someone else
// changed since the step go back to what they hold now, and stay theirs. False when the pass
// took no step back or forth.
bool SharedCanvas::KeepOthersCells(Context& ctx, std::vector<Key>& changed, uint64_t undoTop,
                                   uint64_t redoTop) {
  uint64_t step = 0;
  bool undo = false;
  if (redoTop_ != 0 && undoTop == redoTop_ && undoTop != undoTop_) {
    step = redoTop_;
  } else if (redoTop != 0 && redoTop != redoTop_) {
    step = redoTop, undo = true;
  }
  if (step == 0) return false;
  const StepCells cells = undo ? authors_.Undo(step) : authors_.Redo(step);
  if (undo) {
    undone_.push_back(step);
  } else if (!undone_.empty() && undone_.back() == step) {
    undone_.pop_back();
  }
  std::unordered_set<Key> restore;
  for (const CellPlace place : cells.restore) restore.insert(KeyOf(place.x, place.y));
  std::erase_if(changed, [&](Key key) {
    if (restore.contains(key)) return false;
    const CellPlace place = PlaceOf(key);
    ctx.page->At(place.x + 1, place.y + 1) = Seen(place.x, place.y);
    return true;
  });
  if (cells.left > 0)
    SayNote(ctx, std::string(undo ? "Undo" : "Redo") + ": " + CellCount(cells.left) +
                     " left as the others drew");
  return true;
}

// The history drops its oldest steps beyond its bounds. With no step to undo there is nothing
// it dropped: the steps are all undone, or the open one is not kept yet.
void SharedCanvas::ForgetDroppedSteps(const Context& ctx) {
  const uint64_t oldest = ctx.undo.Of(page_).OldestSequence();
  if (oldest == 0) return;
  for (auto step = ownSteps_.begin(); step != ownSteps_.end();) {
    if (*step >= oldest) break;
    if (std::find(undone_.begin(), undone_.end(), *step) != undone_.end()) {
      ++step;
      continue;
    }
    authors_.Forget(*step);
    step = ownSteps_.erase(step);
  }
}

void SharedCanvas::Send(Context& ctx, const std::vector<Key>& changed) {
  if (changed.empty()) return;
  std::vector<CellAt> cells;
  cells.reserve(changed.size());
  for (const Key key : changed) {
    const CellPlace place = PlaceOf(key);
    const Cell cell = ctx.page->At(place.x + 1, place.y + 1);
    Seen(place.x, place.y) = cell;
    if (joined_) {
      cells.push_back({place.x, place.y, cell});
    } else {
      unsent_[key] = cell;
    }
  }
  if (!cells.empty()) link_->SendCells(std::move(cells));
}

void SharedCanvas::SendCursorAndSauce(Context& ctx) {
  if (!OnPage(ctx)) return;
  const int x = ctx.state.cursorColumn - 1, y = ctx.state.CursorPageRow() - 1;
  if (x != sentX_ || y != sentY_) {
    link_->SendCursor(x, y);
    sentX_ = x, sentY_ = y;
  }
  if (!joined_) return;
  const SauceDefaults sauce = ReadSauceDefaults(*ctx.page);
  if (sauce == sauce_) return;
  sauce_ = sauce;
  link_->SendSauce(Cp437ToWireText(sauce.title), Cp437ToWireText(sauce.author),
                   Cp437ToWireText(sauce.group), comments_);
}

}  // namespace kolbrix
