#include "blocks/flips.h"

#include "draw/glyph_mirror.h"

namespace kolbrix {

namespace {
void CopyToFlipBuffer(BlockContext& block) {
  for (int r = 1; r <= block.h; ++r)
    for (int c = 1; c <= block.w; ++c) block.flipBuffer.At(c, r) = block.buffer.At(c, r);
}

void MirrorCharacters(BlockContext& block, uint8_t (*mirror)(uint8_t)) {
  for (int r = 1; r <= block.h; ++r)
    for (int c = 1; c <= block.w; ++c) block.buffer.At(c, r).character = mirror(block.buffer.At(c, r).character);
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

void MirrorHorizontal(BlockContext& block) {
  FlipHorizontal(block);
  MirrorCharacters(block, MirrorLeftRight);
}

void MirrorVertical(BlockContext& block) {
  FlipVertical(block);
  MirrorCharacters(block, MirrorTopBottom);
}

}  // namespace kolbrix
