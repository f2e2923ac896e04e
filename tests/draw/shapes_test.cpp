/*
 * Checks the point lists for lines, rectangles, ellipses and square brushes in two ways. Small
 * cases are drawn by PointPicture into a grid of the given width and height, with # for a point
 * and (1, 1) at the top left. Sweeps over many sizes then check properties on the lists
 * themselves, since a picture cannot tell the order of the points.
 */
#include "draw/shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "draw/brush.h"
#include "draw_test_support.h"

namespace kolbrix {
namespace {

using Picture = std::vector<std::string>;

TEST(Line, Pictures) {
  struct Case {
    Point a, b;
    Picture picture;
  };
  // Where the true line passes halfway between two points, the slanted cases step toward the end:
  // from (1, 1) to (5, 3) column 2 is at 1.5 and takes row 2, and from (5, 3) to (1, 2) column 3
  // is at 2.5 and also takes row 2.
  const Case cases[] = {
      {{2, 2}, {2, 2}, {".....", ".#...", "....."}},
      {{1, 2}, {5, 2}, {".....", "#####", "....."}},
      {{5, 1}, {5, 3}, {"....#", "....#", "....#"}},
      {{1, 1}, {3, 3}, {"#....", ".#...", "..#.."}},
      {{1, 1}, {5, 3}, {"#....", ".##..", "...##"}},
      {{5, 3}, {1, 2}, {".....", "###..", "...##"}},
  };
  for (const Case& c : cases) {
    const std::vector<Point> line = LinePoints(c.a, c.b);
    EXPECT_EQ(PointPicture(line, 5, 3), c.picture) << c.a.x << "," << c.a.y;
    EXPECT_EQ(line.front(), c.a);
    EXPECT_EQ(line.back(), c.b);
  }
}

// Every line: one point per step of the longer axis, each a king's move from the one before,
// and none further than half a point from the true line.
TEST(Line, StaysOnTheTrueLineInEveryOctant) {
  const Point a{0, 0};
  for (int bx = -9; bx <= 9; ++bx)
    for (int by = -9; by <= 9; ++by) {
      const Point b{bx, by};
      const std::vector<Point> line = LinePoints(a, b);
      const int dx = b.x - a.x, dy = b.y - a.y, longer = std::max(std::abs(dx), std::abs(dy));
      // The end may equal the start; the line is then a single point.
      ASSERT_EQ(int(line.size()), longer + 1) << bx << "," << by;
      for (std::size_t i = 1; i < line.size(); ++i) {
        EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
        EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
      }
      for (const Point p : line) {
        // Distance from the line along the shorter axis, times the longer axis's length.
        const int cross = std::abs((p.y - a.y) * dx - (p.x - a.x) * dy);
        // Kept in whole numbers: at half a point's distance, twice the cross value equals the
        // longer axis. For the end (4, 2) the point (1, 1) has the cross value 1 * 4 - 1 * 2 = 2,
        // and 4 <= 4 passes, so a tie may go either way.
        EXPECT_LE(2 * cross, longer) << bx << "," << by << " at " << p.x << "," << p.y;
      }
    }
}

TEST(Rectangle, OutlinedAndFilledFromAnyCorner) {
  const Picture outline = {"......", ".####.", ".#..#.", ".####.", "......"};
  const Picture filled = {"......", ".####.", ".####.", ".####.", "......"};
  for (const auto& [a, b] : {std::pair{Point{2, 2}, Point{5, 4}}, std::pair{Point{5, 4}, Point{2, 2}},
                             std::pair{Point{2, 4}, Point{5, 2}}}) {
    EXPECT_EQ(PointPicture(RectanglePoints(a, b, false), 6, 5), outline);
    EXPECT_EQ(PointPicture(RectanglePoints(a, b, true), 6, 5), filled);
  }
  // One point wide or high, the outline shrinks to a plain line.
  EXPECT_EQ(PointPicture(RectanglePoints({2, 1}, {2, 3}, false), 3, 3), (Picture{".#.", ".#.", ".#."}));
  EXPECT_EQ(PointPicture(RectanglePoints({1, 2}, {3, 2}, false), 3, 3), (Picture{"...", "###", "..."}));
}

TEST(Ellipse, Pictures) {
  struct Case {
    Point a, b;
    bool filled;
    Picture picture;
  };
  const Case cases[] = {
      {{1, 1}, {7, 5}, false, {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
      // An even size has no middle point: flat top and sides two points long.
      {{8, 6}, {1, 1}, false, {"..####..", ".#....#.", "#......#", "#......#", ".#....#.", "..####.."}},
      {{1, 1}, {9, 3}, false, {"..#####..", "##.....##", "..#####.."}},
      {{1, 1}, {2, 4}, false, {"##", "##", "##", "##"}},
      {{1, 7}, {11, 1}, true,
       {"...#####...", ".#########.", "###########", "###########", "###########", ".#########.",
        "...#####..."}},
  };
  for (const Case& c : cases) {
    const int width = int(c.picture[0].size()), height = int(c.picture.size());
    EXPECT_EQ(PointPicture(EllipsePoints(c.a, c.b, c.filled), width, height), c.picture)
        << c.b.x << "," << c.b.y << (c.filled ? " filled" : "");
  }
}

// Any size of rectangle, corners in any order: the ellipse stays inside it, touches its four
// sides, is symmetric across both of its middles, and its outline is one 8-connected ring of
// points each listed once; filled, each row is one run that holds the outline's points.
TEST(Ellipse, FitsTheRectangleSpannedForEverySize) {
  for (int w = 1; w <= 24; ++w)
    for (int h = 1; h <= 24; ++h) {
      const Point a{w, 1}, b{1, h};  // top-right and bottom-left
      const std::vector<Point> outline = EllipsePoints(a, b, false);
      const std::set<Point> points(outline.begin(), outline.end());
      // A repeated point would make the set smaller than the list.
      ASSERT_EQ(points.size(), outline.size()) << w << "x" << h;
      // Each bound starts at the opposite side, so that the points pull it out to their true
      // extent.
      int left = w, right = 1, top = h, bottom = 1;
      for (const Point p : outline) {
        ASSERT_TRUE(p.x >= 1 && p.x <= w && p.y >= 1 && p.y <= h) << w << "x" << h;
        EXPECT_TRUE(points.count({w + 1 - p.x, p.y}) && points.count({p.x, h + 1 - p.y})) << w << "x" << h;
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      }
      EXPECT_EQ((Point{left, top}), (Point{1, 1})) << w << "x" << h;
      EXPECT_EQ((Point{right, bottom}), (Point{w, h})) << w << "x" << h;
      std::set<Point> reached{outline.front()};
      std::vector<Point> pending{outline.front()};
      // A flood fill over the eight neighbours, from one point of the outline. A point is queued
      // only when the insert finds it new, so each is handled once and the loop ends. The two
      // counts agree only if the outline is one piece.
      while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy)
            if (points.count({p.x + dx, p.y + dy}) && reached.insert({p.x + dx, p.y + dy}).second)
              pending.push_back({p.x + dx, p.y + dy});
      }
      EXPECT_EQ(reached.size(), points.size()) << w << "x" << h << " has a gap";

      const std::vector<Point> filled = EllipsePoints(a, b, true);
      const std::set<Point> inside(filled.begin(), filled.end());
      EXPECT_EQ(inside.size(), filled.size()) << w << "x" << h;
      for (const Point p : outline) EXPECT_TRUE(inside.count(p)) << w << "x" << h;
      for (int y = 1; y <= h; ++y) {
        // Columns start at 1, so 0 can mean that no point has been found yet.
        int first = 0, last = 0, count = 0;
        for (int x = 1; x <= w; ++x)
          if (inside.count({x, y})) first = first ? first : x, last = x, ++count;
        // A run from column 2 to 6 must hold 6 - 2 + 1 = 5 points; fewer would mean a hole.
        EXPECT_EQ(count, count ? last - first + 1 : 0) << w << "x" << h << " row " << y;
        EXPECT_GT(count, 0) << w << "x" << h << " row " << y;
      }
    }
}

TEST(Brush, SquaresOfEverySize) {
  struct Case {
    int size;
    Picture picture;
  };
  // An even size has no middle, so its extra column and row go to the right and down: size 2 at
  // (3, 3) covers 3 to 4, while size 3 covers 2 to 4.
  const Case cases[] = {
      {1, {".....", ".....", "..#..", ".....", "....."}},
      {2, {".....", ".....", "..##.", "..##.", "....."}},
      {3, {".....", ".###.", ".###.", ".###.", "....."}},
      {0, {".....", ".....", "..#..", ".....", "....."}},  // below the smallest: the smallest
  };
  for (const Case& c : cases) EXPECT_EQ(PointPicture(BrushPoints({3, 3}, c.size), 5, 5), c.picture) << c.size;
  EXPECT_EQ(BrushPoints({5, 5}, 9).size(), 81u);
  EXPECT_EQ(BrushPoints({5, 5}, 9).front(), (Point{1, 1}));
  // Size 12 yields no more points than size 9.
  EXPECT_EQ(BrushPoints({5, 5}, 12).size(), 81u);
}

}  // namespace
}  // namespace kolbrix
