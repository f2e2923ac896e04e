#include "draw/mirror.h"

#include <algorithm>

namespace kolbrix {

Mirror CentredMirror(MirrorMode mode, int width, int height) {
  return Mirror{mode, width + 1, height + 1};
}

Mirror PixelMirror(const Mirror& cells) {
  // Cell row r holds pixels 2r - 1 and 2r; its image row s - r holds 2(s - r) - 1 and 2(s - r).
  // Pixel 2r - 1 (the upper) goes to 2(s - r) (the lower): their sum is 2s - 1.
  return Mirror{cells.mode, cells.columnSum, 2 * cells.rowSum - 1};
}

MirrorImages MirroredPoints(Point p, const Mirror& mirror) {
  MirrorImages images;
  images.points[0] = {p, false, false};
  images.count = 1;
  const auto add = [&images](MirroredPoint image) {
    const bool listed = std::any_of(images.begin(), images.end(),
                                    [&](const MirroredPoint& q) { return q.point == image.point; });
    if (!listed) images.points[std::size_t(images.count++)] = image;
  };
  const Point across{mirror.columnSum - p.x, p.y}, down{p.x, mirror.rowSum - p.y};
  if (mirror.LeftRight()) add({across, true, false});
  if (mirror.TopBottom()) add({down, false, true});
  if (mirror.LeftRight() && mirror.TopBottom())
    add({{mirror.columnSum - p.x, mirror.rowSum - p.y}, true, true});
  return images;
}

}  // namespace kolbrix
