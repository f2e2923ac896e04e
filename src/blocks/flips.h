#pragma once
#include "blocks/block_context.h"

namespace kolbrix {

// Mirror the BlockBuffer's h rows of w cells left to right, or top to bottom, through the
// FlipBuffer. Characters and attributes move together; no character changes.
void FlipHorizontal(BlockContext& block);
void FlipVertical(BlockContext& block);
// Within the block, every a becomes b and every b becomes a; attributes stay.
void SwapCharacters(BlockContext& block, uint8_t a, uint8_t b);

inline constexpr uint8_t kLeftHalfBlock = 0xDD, kRightHalfBlock = 0xDE;
inline constexpr uint8_t kUpperHalfBlock = 0xDF, kLowerHalfBlock = 0xDC;

}  // namespace kolbrix
