#pragma once
#include <cstdint>
#include <vector>

#include "draw/point.h"

namespace kolbrix {

enum class Shape : uint8_t { kLine, kRectangle, kFilledRectangle, kEllipse, kFilledEllipse };

// The points of a Bresenham line from a to b, both ends included, a first: one point per step
// along the longer axis.
std::vector<Point> LinePoints(Point a, Point b);
// The rectangle with corners a and b (in any order): its border, or all of it. Each point once.
std::vector<Point> RectanglePoints(Point a, Point b, bool filled);
// The ellipse that fits the rectangle with corners a and b, touching each of its sides: its
// outline (8-connected, each point once), or the outline and everything inside it.
std::vector<Point> EllipsePoints(Point a, Point b, bool filled);

// The shape dragged from a to b.
std::vector<Point> ShapePoints(Shape shape, Point a, Point b);

}  // namespace kolbrix
