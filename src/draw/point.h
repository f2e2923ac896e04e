#pragma once
#include <compare>

namespace kolbrix {

// A place the tools draw at: a cell (column, row) or a half-block pixel, whichever the tool
// works in. The shapes and the mirror do not care which.
struct Point {
  int x = 1, y = 1;
  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr auto operator<=>(Point, Point) = default;
};

}  // namespace kolbrix
