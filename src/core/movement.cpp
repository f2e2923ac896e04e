#include "core/movement.h"

#include <algorithm>

namespace kolbrix {

void LineEnd(Context& ctx) { ctx.state.cursorColumn = 80; }
void LineStart(Context& ctx) { ctx.state.cursorColumn = 1; }

void MoveLeft(Context& ctx) {
  if (ctx.state.cursorColumn > 1) --ctx.state.cursorColumn;
}

void MoveRight(Context& ctx) {
  if (ctx.state.cursorColumn < 80) ++ctx.state.cursorColumn;
}

// The cursor stops one row above the bottom of the window and the view scrolls instead.
void MoveDown(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() >= 400) return;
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

// The lowest view shows the margin row 401 on the window's last row, where New line may have
// left the cursor. Nothing typed there would be kept (page files hold rows 0..400), so a view
// that brings the margin row under the cursor takes the cursor up to row 400.
void KeepCursorOnThePicture(EditorState& s) {
  if (s.CursorPageRow() > 400) s.cursorRow = uint8_t(401 - s.topRow);
}

}  // namespace

void PageDown(Context& ctx) {
  EditorState& s = ctx.state;
  const int r = s.editRows;
  s.topRow = uint16_t(s.topRow + 2 * r + 1 > 400 ? 402 - r : s.topRow + r);
  KeepCursorOnThePicture(s);
}

void PageUp(Context& ctx) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(s.topRow > s.editRows ? s.topRow - s.editRows : 1);
}

void ScrollView(Context& ctx, int rows) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(std::clamp(s.topRow + rows, 1, 402 - s.editRows));
  KeepCursorOnThePicture(s);
}

void TabForward(Context& ctx) {
  EditorState& s = ctx.state;
  const int t = ctx.config.tabJumpLength;
  s.cursorColumn = uint8_t(s.cursorColumn + t >= 81 ? 80 : s.cursorColumn + t);
}

void BackTab(Context& ctx) {
  EditorState& s = ctx.state;
  s.cursorColumn = uint8_t(s.cursorColumn > 5 ? s.cursorColumn - 5 : 1);
}

void PageTop(Context& ctx) {
  ctx.state.cursorColumn = 1, ctx.state.cursorRow = 1, ctx.state.topRow = 1;
}

void PageBottom(Context& ctx) {
  EditorState& s = ctx.state;
  s.topRow = uint16_t(402 - s.editRows);
  s.cursorColumn = 1;
  s.cursorRow = uint8_t(s.editRows - 1);
}

void NewLine(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.CursorPageRow() == 400) return;
  s.cursorColumn = 1;
  if (s.cursorRow < s.editRows) {
    ++s.cursorRow;
  } else if (s.editRows + s.topRow - 1 < 400) {
    ++s.topRow;
  }
}

}  // namespace kolbrix
