#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// The block floats over the page: arrows move it (scrolling the view at the top and bottom),
// X/Y flip it, W/V flip it and mirror its glyphs, S stamps it, E takes it to another page,
// Enter places it, Esc cancels.
// Copy leaves the marked cells; Move blanks them first.
void CopyBlock(Context& ctx, BlockContext& block);
void MoveBlock(Context& ctx, BlockContext& block);

}  // namespace kolbrix
