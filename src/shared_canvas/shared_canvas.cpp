/*
 * Keeps one page of the editor in step with the canvas by comparing it with seen_, the copy of
 * what was last seen or sent. BeginPass applies the network's events and notes the tops of the
 * undo history; the editor's commands then run; EndPass finds the cells that differ, tells an undo
 * or redo from new work, and sends the result. Cells from the network must reach both page and
 * copy, or EndPass would send them back as this user's. Canvas places count from 0, page places
 * from 1.
 */
#include "shared_canvas/shared_canvas.h"

#include <algorithm>
#include <utility>

#include "core/unsaved_pages.h"
#include "net/wire_text.h"
#include "ui/mouse.h"

namespace kolbrix {

SharedCanvas::SharedCanvas(Context& ctx, SharedLink link)
    : link_(std::move(link.link)), where_(WireTextToCp437(link.where)),
      nick_(WireTextToCp437(link.nick)), page_(ctx.state.pageNumber) {
  // Until the server's canvas comes, the page as it is now is what changes are counted from,
  // at the page's size.
  columns_ = pageColumns_ = ctx.page->Width();
  rows_ = pageRows_ = ctx.page->Rows();
  seen_.resize(std::size_t(columns_) * std::size_t(rows_));
  for (int y = 0; y < RegionRows(); ++y)
    for (int x = 0; x < RegionColumns(); ++x) Seen(x, y) = ctx.page->At(x + 1, y + 1);
  sauce_ = ReadSauceDefaults(*ctx.page);
  const UndoHistory& history = ctx.undo.Of(page_);
  // Steps made before sharing have numbers up to this one, so CreditChanges does not take them for
  // work on the canvas. The redo side counts too, as an undone step can be the newest.
  lastSequence_ = std::max(history.NewestSequence(), history.NextRedoSequence());
  SayNote(ctx, "Joining " + where_ + " ...");
}

SharedCanvas::~SharedCanvas() { Close(); }

// Only the first call can report a problem; later ones return an empty text. Without link_, both
// BeginPass and EndPass do nothing.
std::string SharedCanvas::Close() {
  if (!link_) return {};
  std::string problem = link_->Close();
  link_.reset();
  return problem;
}

// A canvas 160 wide on a page 80 wide gives 80; the other 80 columns are held in seen_ alone.
int SharedCanvas::RegionColumns() const { return std::min(columns_, pageColumns_); }
int SharedCanvas::RegionRows() const { return std::min(rows_, pageRows_); }

void SharedCanvas::MarkChanged(Context& ctx) {
  if (OnPage(ctx)) {
    MarkPageChanged(ctx);
  } else {
    ctx.unsavedPages[std::size_t(page_ - 1)] = true;
  }
}

bool SharedCanvas::PutFromCanvas(Context& ctx, int x, int y, Cell cell) {
  if (!InCanvas(x, y)) return false;
  const bool onPage = InRegion(x, y);
  // While another page is in the buffer, or the cell lies beyond the page, the copy stands in for
  // the page. The comparison has to come before either write.
  Cell& held = OnPage(ctx) && onPage ? ctx.page->At(x + 1, y + 1) : Seen(x, y);
  const bool changed = held != cell;
  held = cell;
  Seen(x, y) = cell;
  return onPage && changed;
}

void SharedCanvas::SayNote(const Context& ctx, std::string text) {
  note_ = std::move(text);
  noteUntil_ = ctx.pc.NowMicros() + kNoteMicros;
}

std::string SharedCanvas::Note(const Context& ctx) const {
  return ctx.pc.NowMicros() < noteUntil_ ? note_ : std::string();
}

void SharedCanvas::FollowPageSwitch(Context& ctx) {
  // away_ is the state at the last call, so only a real switch gets past this line.
  if (OnPage(ctx) == !away_) return;
  if (!OnPage(ctx)) {
    away_ = true;
    link_->HideCursor();
    // No cursor place is -1, so SendCursorAndSauce sends the position afresh after the return.
    sentX_ = sentY_ = -1;
    return;
  }
  // Back from another page: the page file held the page as it was when it left; the others'
  // cells since then are in the copy.
  away_ = false;
  pageColumns_ = ctx.page->Width(), pageRows_ = ctx.page->Rows();
  // The page grows before the copy is written back, so the loop below covers the enlarged region.
  FitPageToCanvas(ctx, columns_, rows_);
  for (int y = 0; y < RegionRows(); ++y)
    for (int x = 0; x < RegionColumns(); ++x) ctx.page->At(x + 1, y + 1) = Seen(x, y);
  WriteSauceDefaults(*ctx.page, sauce_);
}

// Never shrinks the page: each side becomes the larger of its present size and the canvas's, the
// latter capped at the page limit.
void SharedCanvas::FitPageToCanvas(Context& ctx, int columns, int rows) {
  if (!OnPage(ctx)) return;
  PageBuffer& page = *ctx.page;
  const int width = std::max(page.Width(), std::min(columns, kMaxPageColumns));
  rows = std::max(page.Rows(), std::min(rows, kMaxPageRows));
  if (width != page.Width() || rows != page.Rows()) {
    page.Resize(width, rows);
    SetEditingMouseArea(ctx);
  }
  // Recorded here so that FollowPageSize does not take this growth for a resize by the user.
  pageColumns_ = width, pageRows_ = rows;
}

void SharedCanvas::FollowPageSize(Context& ctx) {
  if (!OnPage(ctx)) return;
  const PageBuffer& page = *ctx.page;
  if (page.Width() == pageColumns_ && page.Rows() == pageRows_) return;
  // The old region has to be read before the new page size replaces it.
  const int columns = RegionColumns(), rows = RegionRows();
  pageColumns_ = page.Width(), pageRows_ = page.Rows();
  // Visits only cells new to the region. If it grows from 80 x 25 to 100 x 30, rows 0 to 24 start
  // at column 80 and rows 25 to 29 at column 0.
  for (int y = 0; y < RegionRows(); ++y)
    for (int x = y < rows ? columns : 0; x < RegionColumns(); ++x) {
      Cell& cell = ctx.page->At(x + 1, y + 1);
      // A cell that is not blank stays, and EndPass then finds it as a change wherever it differs
      // from the copy.
      if (cell == kBlankCell) cell = Seen(x, y);
    }
}

void SharedCanvas::BeginPass(Context& ctx) {
  if (!link_) return;
  ctx.pc.TakeNews();
  FollowPageSwitch(ctx);
  FollowPageSize(ctx);
  std::vector<ClientEvent> events = link_->TakeEvents();
  for (ClientEvent& event : events) std::visit([&](auto& e) { Apply(ctx, e); }, event);
  // Something changed on the screen: the colours do not dim while others draw.
  if (!events.empty()) ctx.state.idleCount = 0;
  const UndoHistory& history = ctx.undo.Of(page_);
  undoTop_ = history.NewestSequence();
  redoTop_ = history.NextRedoSequence();
}

void SharedCanvas::EndPass(Context& ctx) {
  if (!link_) return;
  FollowPageSwitch(ctx);
  FollowPageSize(ctx);
  std::vector<Key> changed = ChangedCells(ctx);
  const UndoHistory& history = ctx.undo.Of(page_);
  const uint64_t undoTop = history.NewestSequence(), redoTop = history.NextRedoSequence();
  // A step kept since the last pass drops every step there was to redo.
  if (std::max(undoTop, redoTop) > lastSequence_) {
    for (const uint64_t gone : undone_) {
      authors_.Forget(gone);
      ownSteps_.erase(gone);
    }
    undone_.clear();
  }
  // Must run before Send: on an undo or redo it puts the others' cells back and takes them out of
  // `changed`.
  if (!KeepOthersCells(ctx, changed, undoTop, redoTop)) CreditChanges(ctx, changed, undoTop);
  // Raised only after the checks above have used the old value. With 7 here, undoing step 7 leaves
  // the maximum at 7 and undone_ is kept; a new step 8 exceeds it and clears undone_.
  lastSequence_ = std::max({lastSequence_, undoTop, redoTop});
  ForgetDroppedSteps(ctx);
  Send(ctx, changed);
  SendCursorAndSauce(ctx);
}

void SharedCanvasBeginPass(Context& ctx) {
  if (ctx.sharedCanvas) ctx.sharedCanvas->BeginPass(ctx);
}

void SharedCanvasEndPass(Context& ctx) {
  if (ctx.sharedCanvas) ctx.sharedCanvas->EndPass(ctx);
}

void DrawSharedCursors(Context& ctx) {
  if (ctx.sharedCanvas) ctx.sharedCanvas->DrawCursors(ctx);
}

void DrawSharedNotes(Context& ctx) {
  if (ctx.sharedCanvas) ctx.sharedCanvas->DrawNotes(ctx);
}

}  // namespace kolbrix
