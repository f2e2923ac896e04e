#include "core/page.h"

#include <algorithm>

#include "core/pages.h"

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

namespace {

// In the 132-column modes a page wider than 80 takes the whole row, and a narrower one has the
// side pane beside it: a page of the other kind leaves the columns past 80 to be drawn again.
void DrawBesideTheWindow(Context& ctx) {
  EditorState& s = ctx.state;
  const bool wide = WindowColumns(ctx) > kPageColumns;
  if (wide == s.wideWindowDrawn) return;
  s.wideWindowDrawn = wide;
  if (wide || s.screenColumns <= kPageColumns) return;
  Cell* screen = ScreenCells(ctx);
  for (int i = 0; i < s.editRows; ++i)
    std::fill(screen + i * s.screenColumns + kPageColumns, screen + (i + 1) * s.screenColumns,
              kBlankCell);
  DrawSidePane(ctx);
}

}  // namespace

void DrawWindow(Context& ctx) {
  FollowCursorSideways(ctx);
  DrawBesideTheWindow(ctx);
  DrawWindowRows(ctx, ctx.state.editRows);
}

}  // namespace kolbrix
