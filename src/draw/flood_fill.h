#pragma once
#include <vector>

#include "draw/cell_grid.h"
#include "draw/point.h"

namespace kolbrix {

// The cells 4-connected to `seed` through cells equal to it in character and attribute, seed
// first; empty when the seed lies outside the grid. Iterative: a whole page is one region.
std::vector<Point> FloodRegion(const CellGrid& grid, Point seed);

// The same over half-block pixels (1..Width() by 1..2 Height()): the pixels 4-connected to
// `seed` through pixels showing its colour.
std::vector<Point> FloodPixelRegion(const CellGrid& grid, Point seed, bool blink);

}  // namespace kolbrix
