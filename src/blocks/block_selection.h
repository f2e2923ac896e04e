#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-B or a primary click: marks a rectangle from the cursor, then runs the block menu on it.
// Returns when block mode ends; the editing loop redraws on its next pass.
void SelectBlock(Context& ctx);

// The name the editing loop calls it by.
inline void BlockSelection(Context& ctx) { SelectBlock(ctx); }

}  // namespace kolbrix
