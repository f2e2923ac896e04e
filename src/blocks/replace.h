#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Inside the marked block, turns one colour pair into the current colour ("A"), or one
// character into another ("C").
void ReplaceInBlock(Context& ctx, BlockContext& block);

}  // namespace kolbrix
