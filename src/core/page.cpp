#include "core/page.h"

#include "ui/screen.h"

namespace kolbrix {

void ClearPage(Context& ctx) {
  BlankPictureRows(*ctx.page);
  ctx.state.cursorColumn = 1;
  ctx.state.cursorRow = 1;
  ctx.state.topRow = 1;
}

int LastUsedRow(Context& ctx) {
  ctx.state.lastUsedRow = uint16_t(FindLastUsedRow(*ctx.page));
  return ctx.state.lastUsedRow;
}

void DrawWindow(Context& ctx) {
  const EditorState& s = ctx.state;
  Cell* screen = ScreenCells(ctx);
  for (int i = 0; i < s.editRows; ++i) {
    const int row = s.topRow + i;
    if (row >= kPageBufferRows) break;  // cannot happen with a valid topRow; never read past the page
    MoveBytes(ctx.page->Row(row), screen + i * s.screenColumns, kRowBytes);
  }
}

}  // namespace kolbrix
