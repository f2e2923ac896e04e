#include "state/window_view.h"

#include <algorithm>

namespace kolbrix {

int WindowColumns(const Context& ctx) {
  return ctx.page->Width() > kPageColumns ? ctx.state.screenColumns : kPageColumns;
}

int ShownColumns(const Context& ctx) {
  return std::clamp(ctx.page->Width() - ctx.state.leftColumn + 1, 0, WindowColumns(ctx));
}

int RightmostLeftColumn(const Context& ctx) {
  return std::max(1, ctx.page->Width() - WindowColumns(ctx) + 1);
}

void FollowCursorSideways(Context& ctx) {
  EditorState& s = ctx.state;
  const int columns = WindowColumns(ctx), rightmost = RightmostLeftColumn(ctx);
  int left = std::clamp<int>(s.leftColumn, 1, rightmost);
  while (s.cursorColumn < left) left = std::max(1, left - kSideScrollStep);
  while (s.cursorColumn > left + columns - 1 && left < rightmost)
    left = std::min(rightmost, left + kSideScrollStep);
  s.leftColumn = uint16_t(left);
}

}  // namespace kolbrix
