#include "core/undo.h"

#include <algorithm>

#include "core/unsaved_pages.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

CursorPlace CursorOf(const Context& ctx) {
  return CursorPlace{ctx.state.cursorColumn, uint16_t(ctx.state.CursorPageRow())};
}

UndoHistory& CurrentHistory(Context& ctx) { return ctx.undo.Of(ctx.state.pageNumber); }

// The view moves only when the row is out of it, and then as the Down movement leaves it: the
// cursor one row above the bottom of the window where the page allows. A step that changed the
// page's size may bring back a page the place lies outside of: it is kept on the page.
void PutCursor(Context& ctx, CursorPlace place) {
  EditorState& s = ctx.state;
  const PageBuffer& page = *ctx.page;
  s.cursorColumn = uint16_t(std::clamp<int>(place.column, 1, page.Width()));
  const int row = std::clamp<int>(place.pageRow, 1, page.Rows());
  const int lowestTop = std::max(1, page.Rows() + 2 - s.editRows);
  if (row < s.topRow || row > s.topRow + s.editRows - 1 || s.topRow > lowestTop)
    s.topRow = uint16_t(std::clamp(row - (s.editRows - 2), 1, lowestTop));
  s.cursorRow = uint8_t(row - s.topRow + 1);
}

void NothingToTake(Context& ctx) { Beep(ctx, 300, 100); }

}  // namespace

void ChangingRows(Context& ctx, int firstRow, int lastRow, ChangeKind kind) {
  UndoHistory& history = CurrentHistory(ctx);
  if (history.Open() && history.OpenKind() != kind) EndChange(ctx);
  if (!history.Open()) history.Begin(kind, CursorOf(ctx));
  history.Record(*ctx.page, firstRow, lastRow);
  MarkPageChanged(ctx);
}

void ChangingSize(Context& ctx, ChangeKind kind) {
  UndoHistory& history = CurrentHistory(ctx);
  if (history.Open() && history.OpenKind() != kind) EndChange(ctx);
  if (!history.Open()) history.Begin(kind, CursorOf(ctx));
  history.RecordWholePage(*ctx.page);
  MarkPageChanged(ctx);
}

void EndChange(Context& ctx) { ctx.undo.Close(ctx.state.pageNumber, *ctx.page, CursorOf(ctx)); }

void UndoChange(Context& ctx) {
  EndChange(ctx);
  CursorPlace place;
  if (!CurrentHistory(ctx).Undo(*ctx.page, place)) return NothingToTake(ctx);
  PutCursor(ctx, place);
}

void RedoChange(Context& ctx) {
  EndChange(ctx);
  CursorPlace place;
  if (!CurrentHistory(ctx).Redo(*ctx.page, place)) return NothingToTake(ctx);
  PutCursor(ctx, place);
}

}  // namespace kolbrix
