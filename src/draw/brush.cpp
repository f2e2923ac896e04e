/*
 * Lists the points under a square brush, with no regard to the grid's edges.
 */
#include "draw/brush.h"

#include <algorithm>

namespace kolbrix {

std::vector<Point> BrushPoints(Point centre, int size) {
  size = std::clamp(size, kMinBrushSize, kMaxBrushSize);
  // Size 4 at x = 5 covers columns 4 to 7.
  const int left = centre.x - (size - 1) / 2, top = centre.y - (size - 1) / 2;
  std::vector<Point> points;
  points.reserve(std::size_t(size * size));
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x) points.push_back({x, y});
  return points;
}

}  // namespace kolbrix
