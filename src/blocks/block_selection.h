#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-B or a primary click: marks a rectangle from the cursor, then runs the block menu on it.
// Returns when block mode ends; the editing loop redraws on its next pass. While it marks, the
// status line shows the corner and the block's size.
void SelectBlock(Context& ctx);

// The primary button went down in the editing loop: while it is held the corner follows the
// pointer; let go away from where it went down, the block is taken as Enter takes it; let go
// where it went down (a click), marking goes on as after ALT-B until the next press.
void DragBlock(Context& ctx);

// The name the editing loop calls ALT-B by.
inline void BlockSelection(Context& ctx) { SelectBlock(ctx); }

}  // namespace kolbrix
