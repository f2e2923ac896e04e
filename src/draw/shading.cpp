/*
 * Moves a character `step` places along kShades and gives it the drawing attribute, even at the
 * ends where the shade itself stays.
 */
#include "draw/shading.h"

#include <algorithm>

namespace kolbrix {

Cell Shade(Cell cell, int step, uint8_t attribute) {
  const auto found = std::find(kShades.begin(), kShades.end(), cell.character);
  const int level = found == kShades.end() ? 0 : int(found - kShades.begin());
  const int next = std::clamp(level + step, 0, int(kShades.size()) - 1);
  return Cell{kShades[std::size_t(next)], attribute};
}

}  // namespace kolbrix
