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
    const Cell* seen = &seen_[std::size_t(y) * std::size_t(columns)];
    if (std::memcmp(row, seen, std::size_t(columns) * sizeof(Cell)) == 0) continue;
    for (int x = 0; x < columns; ++x)
      if (row[x] != seen[x]) changed.push_back(KeyOf(x, y));
  }
  return changed;
}

// Each step the history closed since the last pass is this user's for the cells it holds that
// this user changed: a step may also hold cells the others drew into its rows while it was open.
void SharedCanvas::CreditSteps(const Context& ctx, const std::vector<Key>& changed) {
  const UndoHistory& history = ctx.undo.Of(page_);
  const std::vector<const ChangeStep*> steps = history.StepsAfter(lastSequence_);
  if (!steps.empty()) {
    std::unordered_set<Key> mine = pending_;
    mine.insert(changed.begin(), changed.end());
    for (const ChangeStep* step : steps) {
      std::vector<CellPlace> places;
      for (const ChangeStep::Span& span : step->spans)
        for (int i = 0; i < span.count; ++i) {
          const int x = span.firstColumn + i, y = span.row - 1;
          if (InRegion(x, y) && mine.contains(KeyOf(x, y))) places.push_back({x, y});
        }
      authors_.OwnStep(step->sequence, places);
      ownSteps_.insert(step->sequence);
      lastSequence_ = step->sequence;
    }
    // A step kept drops every step there was to redo.
    for (const uint64_t gone : undone_) {
      authors_.Forget(gone);
      ownSteps_.erase(gone);
    }
    undone_.clear();
    pending_.clear();
  }
  if (history.Open()) {
    pending_.insert(changed.begin(), changed.end());
  } else {
    pending_.clear();
  }
}

// An undo or redo of one of this user's steps swapped all of its cells; those that someone else
// changed since the step go back to what they hold now, and stay theirs.
void SharedCanvas::KeepOthersCells(Context& ctx, std::vector<Key>& changed) {
  const UndoHistory& history = ctx.undo.Of(page_);
  const uint64_t undoTop = history.NewestSequence(), redoTop = history.NextRedoSequence();
  uint64_t step = 0;
  bool undo = false;
  if (redoTop_ != 0 && undoTop == redoTop_ && undoTop != undoTop_) {
    step = redoTop_;
  } else if (redoTop != 0 && redoTop != redoTop_) {
    step = redoTop, undo = true;
  }
  if (step == 0) return;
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
}

void SharedCanvas::ForgetDroppedSteps(const Context& ctx) {
  const uint64_t oldest = ctx.undo.Of(page_).OldestSequence();
  for (auto step = ownSteps_.begin(); step != ownSteps_.end();) {
    if (oldest != 0 && *step >= oldest) break;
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
