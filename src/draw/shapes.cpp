#include "draw/shapes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace kolbrix {

std::vector<Point> LinePoints(Point a, Point b) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  std::vector<Point> points;
  points.reserve(std::size_t(std::max(dx, -dy)) + 1);
  int error = dx + dy;
  for (Point p = a;;) {
    points.push_back(p);
    if (p == b) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, p.x += sx;
    if (twice <= dx) error += dx, p.y += sy;
  }
  return points;
}

std::vector<Point> RectanglePoints(Point a, Point b, bool filled) {
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  std::vector<Point> points;
  for (int y = top; y <= bottom; ++y) {
    const bool edgeRow = y == top || y == bottom;
    for (int x = left; x <= right; ++x)
      if (filled || edgeRow || x == left || x == right) points.push_back({x, y});
  }
  return points;
}

namespace {

// The four quadrants of an ellipse inscribed in a rectangle, stepped by its error term in whole
// numbers; even widths and heights give a flat top and sides two points wide, as the rectangle
// has no middle point. `plot` sees a point once per quadrant it lies in.
template <class Plot>
void TraceEllipse(int x0, int y0, int x1, int y1, Plot plot) {
  int64_t a = std::abs(x1 - x0), b = std::abs(y1 - y0);
  const int64_t b1 = b & 1;
  int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
  int64_t error = dx + dy + b1 * a * a;
  if (x0 > x1) x0 = x1, x1 += int(a);
  if (y0 > y1) y0 = y1;
  y0 += int((b + 1) / 2);
  y1 = y0 - int(b1);
  const int64_t stepX = 8 * b * b, stepY = 8 * a * a;
  do {
    plot(x1, y0), plot(x0, y0), plot(x0, y1), plot(x1, y1);
    const int64_t twice = 2 * error;
    if (twice <= dy) ++y0, --y1, error += dy += stepY;
    if (twice >= dx || 2 * error > dy) ++x0, --x1, error += dx += stepX;
  } while (x0 <= x1);
  // A rectangle one or two points wide ends the loop before the tips are reached.
  while (y0 - y1 <= b) {
    plot(x0 - 1, y0), plot(x1 + 1, y0++);
    plot(x0 - 1, y1), plot(x1 + 1, y1--);
  }
}

}  // namespace

std::vector<Point> EllipsePoints(Point a, Point b, bool filled) {
  // Each row's leftmost and rightmost outline point: the outline lies on them, and a filled
  // ellipse is every point between (the ellipse is convex).
  const int top = std::min(a.y, b.y);
  std::vector<std::pair<int, int>> rows(std::size_t(std::abs(b.y - a.y)) + 1, {INT_MAX, INT_MIN});
  std::vector<Point> outline;
  TraceEllipse(a.x, a.y, b.x, b.y, [&](int x, int y) {
    outline.push_back({x, y});
    auto& [left, right] = rows[std::size_t(y - top)];
    left = std::min(left, x), right = std::max(right, x);
  });
  if (!filled) {
    std::sort(outline.begin(), outline.end());
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    return outline;
  }
  std::vector<Point> points;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int x = rows[i].first; x <= rows[i].second; ++x) points.push_back({x, top + int(i)});
  return points;
}

std::vector<Point> ShapePoints(Shape shape, Point a, Point b) {
  switch (shape) {
    case Shape::kLine: return LinePoints(a, b);
    case Shape::kRectangle: return RectanglePoints(a, b, false);
    case Shape::kFilledRectangle: return RectanglePoints(a, b, true);
    case Shape::kEllipse: return EllipsePoints(a, b, false);
    case Shape::kFilledEllipse: return EllipsePoints(a, b, true);
  }
  return {};
}

}  // namespace kolbrix
