#pragma once
#include "state/context.h"

namespace kolbrix {

// Cursor and view movements; each changes only what it names.
void LineEnd(Context& ctx);
void LineStart(Context& ctx);
void MoveLeft(Context& ctx);
void MoveRight(Context& ctx);
void MoveDown(Context& ctx);
void MoveUp(Context& ctx);
void PageDown(Context& ctx);
void PageUp(Context& ctx);
void TabForward(Context& ctx);
// The mouse wheel: the view moves by the rows (negative up) as far as the page goes; the cursor
// keeps its place in the window, but for the margin row 401, where it goes up to row 400.
void ScrollView(Context& ctx, int rows);
void BackTab(Context& ctx);
void PageTop(Context& ctx);
void PageBottom(Context& ctx);
void NewLine(Context& ctx);
// After the page changed its size under the cursor (a smaller page switched to, a resize): the
// cursor on the page's last column or row where it was past them, the view within the page.
void KeepCursorOnPage(Context& ctx);

}  // namespace kolbrix
