#include "core/movement.h"

#include <algorithm>

#include "state/window_view.h"

namespace kolbrix {

namespace {

int Width(const Context& ctx) { return ctx.page->Width(); }
int Rows(const Context& ctx) { return ctx.page->Rows(); }

// The highest top row: the window shows the margin row on its last row, or starts at row 1 when
// the page is shorter than the window.
int LowestTopRow(const Context& ctx) { return std::max(1, Rows(ctx) + 2 - ctx.state.editRows); }

}  // namespace

void LineEnd(Context& ctx) { ctx.state.cursorColumn = uint16_t(Width(ctx)); }
void LineStart(Context& ctx) { ctx.state.cursorColumn = 1; }

void MoveLeft(Context& ctx) {
  if (ctx.state.cursorColumn > 1) --ctx.state.cursorColumn;
}

void MoveRight(Context& ctx) {
  if (ctx.state.cursorColumn < Width(ctx)) ++ctx.state.cursorColumn;
}

// The cursor stops one row above the bottom of the window and the view scrolls instead.
void MoveDown(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() >= Rows(ctx)) return;
  if (s.cursorRow < s.editRows - 1) {
    ++s.cursorRow;
  } else {
    ++s.topRow;
  }
}

void MoveUp(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() <= 1) return;
  if (s.cursorRow >= 2) {
    --s.cursorRow;
  } else {
    --s.topRow;
  }
}

namespace {

// The lowest view shows the margin row on the window's last row, where New line may have left
// the cursor. Nothing typed there would be kept (page files hold the picture rows), so a view
// that brings the margin row under the cursor takes the cursor up to the last picture row.
void KeepCursorOnThePicture(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() > Rows(ctx)) s.cursorRow = uint8_t(Rows(ctx) + 1 - s.topRow);
}

}  // namespace

void PageDown(Context& ctx) {
  EditorState& s = ctx.state;
  const int r = s.editRows;
  s.topRow = uint16_t(s.topRow + 2 * r + 1 > Rows(ctx) ? LowestTopRow(ctx) : s.topRow + r);
  KeepCursorOnThePicture(ctx);
}

void PageUp(Context& ctx) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(s.topRow > s.editRows ? s.topRow - s.editRows : 1);
}

void ScrollView(Context& ctx, int rows) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(std::clamp(s.topRow + rows, 1, LowestTopRow(ctx)));
  KeepCursorOnThePicture(ctx);
}

void TabForward(Context& ctx) {
  EditorState& s = ctx.state;
  const int t = ctx.config.tabJumpLength;
  s.cursorColumn = uint16_t(s.cursorColumn + t >= Width(ctx) + 1 ? Width(ctx) : s.cursorColumn + t);
}

void BackTab(Context& ctx) {
  EditorState& s = ctx.state;
  s.cursorColumn = uint16_t(s.cursorColumn > 5 ? s.cursorColumn - 5 : 1);
}

void PageTop(Context& ctx) {
  EditorState& s = ctx.state;
  s.cursorColumn = 1, s.cursorRow = 1, s.topRow = 1, s.leftColumn = 1;
}

// The cursor lands on the last picture row, one row above the window's margin row.
void PageBottom(Context& ctx) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(LowestTopRow(ctx));
  s.cursorColumn = 1;
  s.leftColumn = 1;
  s.cursorRow = uint8_t(Rows(ctx) - s.topRow + 1);
}

void KeepCursorOnPage(Context& ctx) {
  EditorState& s = ctx.state;
  s.cursorColumn = uint16_t(std::min(int(s.cursorColumn), Width(ctx)));
  const int row = std::min(s.CursorPageRow(), Rows(ctx));
  if (s.topRow > LowestTopRow(ctx)) s.topRow = uint16_t(LowestTopRow(ctx));
  if (row < s.topRow) s.topRow = uint16_t(row);
  s.cursorRow = uint8_t(row - s.topRow + 1);
  s.leftColumn = uint16_t(std::clamp<int>(s.leftColumn, 1, RightmostLeftColumn(ctx)));
}

void NewLine(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() == Rows(ctx)) return;
  s.cursorColumn = 1;
  if (s.cursorRow < s.editRows) {
    ++s.cursorRow;
  } else if (s.editRows + s.topRow - 1 < Rows(ctx)) {
    ++s.topRow;
  }
}

}  // namespace kolbrix
