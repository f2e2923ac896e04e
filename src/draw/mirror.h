#pragma once
#include <array>
#include <cstdint>

#include "draw/point.h"

namespace kolbrix {

enum class MirrorMode : uint8_t { kOff, kLeftRight, kTopBottom, kBoth };

// Mirrored drawing: what is drawn at a point is drawn again at its images across the axes.
// An axis is kept as the sum of a position and its image, so that position p mirrors to
// sum - p: the middle of n positions numbered from 1 is n + 1, the middle of position k is 2k.
struct Mirror {
  MirrorMode mode = MirrorMode::kOff;
  int columnSum = 0;  // the left-right mirror's vertical axis
  int rowSum = 0;     // the top-bottom mirror's horizontal axis

  bool LeftRight() const { return mode == MirrorMode::kLeftRight || mode == MirrorMode::kBoth; }
  bool TopBottom() const { return mode == MirrorMode::kTopBottom || mode == MirrorMode::kBoth; }
  friend bool operator==(const Mirror&, const Mirror&) = default;
};

// Axes through the middle of a grid of width x height cells.
Mirror CentredMirror(MirrorMode mode, int width, int height);
// Axis through the middle of column (or row) k: that column maps onto itself.
inline int AxisThrough(int k) { return 2 * k; }

// The same mirror for half-block pixels, two to a cell row: columns as they are, and a row
// axis that falls where the cells' one does (between the two pixels of a cell it halves).
Mirror PixelMirror(const Mirror& cells);

// A point to draw at and whether it is a left-right or top-bottom image (a character drawn
// there is turned to its mirror image).
struct MirroredPoint {
  Point point;
  bool leftRight = false, topBottom = false;
  friend bool operator==(const MirroredPoint&, const MirroredPoint&) = default;
};

// At most four points, without a heap: a brush stroke asks for them at every point it covers.
struct MirrorImages {
  std::array<MirroredPoint, 4> points{};
  int count = 0;
  const MirroredPoint* begin() const { return points.data(); }
  const MirroredPoint* end() const { return points.data() + count; }
};

// The point itself first, then its images: left-right, top-bottom, both. An image that falls on
// a point already listed (the point lies on an axis) is left out, so each point comes once.
MirrorImages MirroredPoints(Point p, const Mirror& mirror);

}  // namespace kolbrix
