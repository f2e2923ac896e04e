#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Mirror the BlockBuffer's h rows of w cells left to right, or top to bottom, through the
// FlipBuffer. Characters and attributes move together; no character changes.
void FlipHorizontal(BlockContext& block);
void FlipVertical(BlockContext& block);
// W and V: the flip, and every character of the block turned to its mirror image (┌ to ┐,
// ▌ to ▐; ┌ to └, ▀ to ▄), so that a flipped box is still a box. Attributes stay.
void MirrorHorizontal(BlockContext& block);
void MirrorVertical(BlockContext& block);

}  // namespace kolbrix
