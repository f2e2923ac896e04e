#pragma once
#include "state/context.h"

namespace kolbrix {

// The pixel cursor follows the pointer into the half of its cell the pointer is in, as the
// cursor follows it into a cell (one up and to the left of it). Only a pointer that moved moves
// it, so that Up and Down keep the pixel they chose.
void FollowPointerHalf(Context& ctx);
// After a key, with the pointer put on the cursor cell: onto the pixel cursor's half of it.
void PointerToPixelCursor(Context& ctx);

// The primary button went down with a drawing tool: the brush paints where the pointer goes,
// a shape stretches from where it went down to where it is, a fill fills where it went down,
// all shown over the page until the button is let go; then it goes into the page as one change.
void DrawWithMouse(Context& ctx);

}  // namespace kolbrix
