#pragma once
#include "state/context.h"

namespace kolbrix {

// Ctrl-W: asks for the page's width (1..1000) and rows (1..10 000) on the window's last row, each
// starting from the page's own (Enter keeps it). Growing adds blank cells; shrinking asks first
// when it would cut cells that are not blank. One step to undo.
void PageSizeCommand(Context& ctx);

// The page becomes `width` x `rows` (both in range), as one step to undo; the cursor and the
// view stay on the page.
void ResizePage(Context& ctx, int width, int rows);

}  // namespace kolbrix
