#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Blanks the marked rectangle: light grey spaces on black.
void EraseBlock(Context& ctx, BlockContext& block);

}  // namespace kolbrix
