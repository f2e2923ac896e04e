#pragma once
#include <array>
#include <cstdint>

#include "page/cell.h"

namespace kolbrix {

// The shades from none to full: space, ░, ▒, ▓, █.
inline constexpr std::array<uint8_t, 5> kShades = {0x20, 0xB0, 0xB1, 0xB2, 0xDB};

// The cell one shade up (`step` 1) or down (`step` -1) from the shade it shows, in the drawing
// `attribute`. A character that is no shade counts as a space; the shades stop at both ends.
Cell Shade(Cell cell, int step, uint8_t attribute);

}  // namespace kolbrix
