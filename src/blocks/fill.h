#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Covers the marked rectangle with one character, chosen at a prompt, in the current colour.
void FillBlock(Context& ctx, BlockContext& block);

}  // namespace kolbrix
