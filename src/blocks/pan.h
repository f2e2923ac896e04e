#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Rotates the block's contents with wrap-around while the user watches: the arrows (and so the
// capitals H, P, K, M) shift it, Enter writes it back, Esc leaves the page as it was.
void PanBlock(Context& ctx, BlockContext& block);

// One step of the rotation, by rows (+1 down, -1 up) or by columns (+1 right, -1 left).
void RotateRows(BlockContext& block, int direction);
void RotateColumns(BlockContext& block, int direction);

}  // namespace kolbrix
