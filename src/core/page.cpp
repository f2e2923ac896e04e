#include "core/page.h"

#include <algorithm>

#include "state/window_view.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

// What the window shows where the page has no cells: right of a narrow page's last column and
// below a short page's margin row.
constexpr Cell kBeyondThePage{0xB0, 0x08};

}  // namespace

void ClearPage(Context& ctx) {
  BlankPictureRows(*ctx.page);
  ctx.state.cursorColumn = 1;
  ctx.state.cursorRow = 1;
  ctx.state.topRow = 1;
  ctx.state.leftColumn = 1;
}

int LastUsedRow(Context& ctx) {
  ctx.state.lastUsedRow = uint16_t(FindLastUsedRow(*ctx.page));
  return ctx.state.lastUsedRow;
}

void DrawWindowRow(Context& ctx, int screenRow) {
  const EditorState& s = ctx.state;
  const PageBuffer& page = *ctx.page;
  const int columns = WindowColumns(ctx), shown = ShownColumns(ctx);
  const int row = s.topRow + screenRow - 1;
  Cell* line = ScreenCells(ctx) + (screenRow - 1) * s.screenColumns;
  if (row > page.MarginRow()) {
    std::fill_n(line, columns, kBeyondThePage);
    return;
  }
  MoveBytes(page.Row(row) + (s.leftColumn - 1), line, std::size_t(shown) * 2);
  std::fill(line + shown, line + columns, kBeyondThePage);
}

void DrawWindowRows(Context& ctx, int rows) {
  for (int i = 1; i <= rows; ++i) DrawWindowRow(ctx, i);
}

void DrawWindow(Context& ctx) {
  FollowCursorSideways(ctx);
  DrawWindowRows(ctx, ctx.state.editRows);
}

}  // namespace kolbrix
