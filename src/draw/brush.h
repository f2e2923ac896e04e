#pragma once
#include <vector>

#include "draw/point.h"

namespace kolbrix {

inline constexpr int kMinBrushSize = 1, kMaxBrushSize = 9;

// The square of size x size points a brush covers at `centre` (size clamped to 1..9). An even
// size has no middle point: the extra column lies right of the centre, the extra row below.
std::vector<Point> BrushPoints(Point centre, int size);

}  // namespace kolbrix
