#pragma once
#include <cstdint>

#include "blocks/block_context.h"
#include "ui/key_code.h"

namespace kolbrix {

// The characters of one frame style.
struct OutlineStyle {
  uint8_t key;
  uint8_t topLeft, topRight, bottomLeft, bottomRight;
  uint8_t topEdge, bottomEdge, sideEdges;
};

// The style chosen with a key (upper case), or null.
const OutlineStyle* OutlineStyleFor(KeyCode key);

// Draws a frame along the edge of the marked block in the current colour, in the style the user
// picks (Blocks, Single, Double, Wide, Tall); the cells inside keep what they hold.
void OutlineBlock(Context& ctx, BlockContext& block);

}  // namespace kolbrix
