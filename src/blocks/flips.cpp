#include "blocks/flips.h"

namespace kolbrix {

namespace {
void CopyToFlipBuffer(BlockContext& block) {
  for (int r = 1; r <= block.h; ++r)
    for (int c = 1; c <= block.w; ++c) block.flipBuffer.At(c, r) = block.buffer.At(c, r);
}
}  // namespace

void FlipHorizontal(BlockContext& block) {
  CopyToFlipBuffer(block);
  for (int r = 1; r <= block.h; ++r)
    for (int c = 1; c <= block.w; ++c) block.buffer.At(c, r) = block.flipBuffer.At(block.w - c + 1, r);
}

void FlipVertical(BlockContext& block) {
  CopyToFlipBuffer(block);
  for (int r = 1; r <= block.h; ++r)
    for (int c = 1; c <= block.w; ++c) block.buffer.At(c, r) = block.flipBuffer.At(c, block.h - r + 1);
}

void SwapCharacters(BlockContext& block, uint8_t a, uint8_t b) {
  for (int r = 1; r <= block.h; ++r) {
    for (int c = 1; c <= block.w; ++c) {
      uint8_t& character = block.buffer.At(c, r).character;
      if (character == a) {
        character = b;
      } else if (character == b) {
        character = a;
      }
    }
  }
}

}  // namespace kolbrix
