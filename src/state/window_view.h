#pragma once
#include "state/context.h"

namespace kolbrix {

// The editing window's columns: 80, or in the 132-column modes all 132 when the page is wider
// than 80 (a page of 80 columns or fewer keeps the side pane beside it). The page may show in
// fewer of them when it is narrower.
int WindowColumns(const Context& ctx);
// The page columns the window shows from `leftColumn` on.
int ShownColumns(const Context& ctx);
// The highest left column: the page's last column on the window's last one.
int RightmostLeftColumn(const Context& ctx);

// When the cursor passes the window's left or right edge, the view moves sideways by this many
// columns (less at the page's edges) until the cursor is in it again.
inline constexpr int kSideScrollStep = 20;
// Brings the cursor's column into the window (and the left column into the page).
void FollowCursorSideways(Context& ctx);

// The screen column of a page column, and back.
inline int ScreenColumnOf(const Context& ctx, int pageColumn) {
  return pageColumn - ctx.state.leftColumn + 1;
}
inline int PageColumnOf(const Context& ctx, int screenColumn) {
  return ctx.state.leftColumn + screenColumn - 1;
}
inline int CursorScreenColumn(const Context& ctx) { return ScreenColumnOf(ctx, ctx.state.cursorColumn); }

}  // namespace kolbrix
