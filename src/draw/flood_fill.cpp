#include "draw/flood_fill.h"

#include <cstdint>

#include "draw/half_blocks.h"

namespace kolbrix {

namespace {

// Every point of width x height reachable from `seed` in steps of one column or row through
// points `same` accepts. Each point is marked when it is first seen, so none is queued twice.
template <class Same>
std::vector<Point> Region(int width, int height, Point seed, Same same) {
  std::vector<Point> region;
  if (seed.x < 1 || seed.x > width || seed.y < 1 || seed.y > height) return region;
  std::vector<uint8_t> seen(std::size_t(width) * std::size_t(height), 0);
  const auto index = [width](Point p) { return std::size_t(p.y - 1) * std::size_t(width) + std::size_t(p.x - 1); };
  std::vector<Point> pending{seed};
  seen[index(seed)] = 1;
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    region.push_back(p);
    const Point next[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (const Point q : next) {
      if (q.x < 1 || q.x > width || q.y < 1 || q.y > height) continue;
      uint8_t& mark = seen[index(q)];
      if (mark || !same(q)) continue;
      mark = 1;
      pending.push_back(q);
    }
  }
  return region;
}

}  // namespace

std::vector<Point> FloodRegion(const CellGrid& grid, Point seed) {
  if (!grid.Contains(seed.x, seed.y)) return {};
  const Cell sought = grid.At(seed.x, seed.y);
  return Region(grid.Width(), grid.Height(), seed,
                [&](Point p) { return grid.At(p.x, p.y) == sought; });
}

std::vector<Point> FloodPixelRegion(const CellGrid& grid, Point seed, bool blink) {
  const auto colour = [&](Point p) {
    const PixelPair pair = ReadPixels(grid.At(p.x, CellRowOfPixel(p.y)), blink);
    return IsLowerPixel(p.y) ? pair.lower : pair.upper;
  };
  const int height = PixelRowsOf(grid.Height());
  if (seed.x < 1 || seed.x > grid.Width() || seed.y < 1 || seed.y > height) return {};
  const uint8_t sought = colour(seed);
  return Region(grid.Width(), height, seed, [&](Point p) { return colour(p) == sought; });
}

}  // namespace kolbrix
