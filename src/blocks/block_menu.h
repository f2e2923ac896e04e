#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// The one-line menu of the seven block commands; returns after the chosen one, or after Esc.
void BlockMenu(Context& ctx, BlockContext& block);

}  // namespace kolbrix
