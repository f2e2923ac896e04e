#include "draw/flood_fill.h"

#include <gtest/gtest.h>

#include "draw_test_support.h"

namespace kolbrix {
namespace {

using Picture = std::vector<std::string>;

// A canvas from rows of characters, each cell in `attribute`, except 'r' a space on red.
TestCanvas CanvasOf(const Picture& rows, uint8_t attribute = 0x07) {
  TestCanvas canvas(int(rows[0].size()), int(rows.size()));
  for (int r = 1; r <= canvas.height; ++r)
    for (int c = 1; c <= canvas.width; ++c) {
      const char ch = rows[std::size_t(r - 1)][std::size_t(c - 1)];
      canvas.At(c, r) = ch == 'r' ? Cell{' ', 0x40} : Cell{uint8_t(ch == '.' ? ' ' : ch), attribute};
    }
  return canvas;
}

TEST(FloodRegion, FourConnectedCellsEqualInCharacterAndAttribute) {
  struct Case {
    const char* name;
    Picture canvas;
    Point seed;
    Picture region;
  };
  const Case cases[] = {
      {"bounded by other characters",
       {"..x...", "..x...", "xxx...", "......"}, {1, 1},
       {"##....", "##....", "......", "......"}},
      {"a diagonal gap does not join",
       {"...x..", "..x...", ".x....", "x....."}, {1, 1},
       {"###...", "##....", "#.....", "......"}},
      {"an attribute is a wall as a character is",
       {"..r...", "..r...", "..r...", "..r..."}, {6, 4},
       {"...###", "...###", "...###", "...###"}},
      {"the wall itself: cells like the seed",
       {"..x...", "..x...", "xxx...", "......"}, {3, 2},
       {"..#...", "..#...", "###...", "......"}},
      {"around a bend",
       {"......", "xxxxx.", "......", ".xxxxx"}, {1, 3},
       {"######", ".....#", "######", "#....."}},
  };
  for (const Case& c : cases) {
    TestCanvas canvas = CanvasOf(c.canvas);
    EXPECT_EQ(PointPicture(FloodRegion(canvas.Grid(), c.seed), canvas.width, canvas.height), c.region) << c.name;
  }
}

TEST(FloodRegion, AWholeBlankPageIsOneRegionAndASeedOffTheGridNone) {
  TestCanvas page(80, 400);
  const std::vector<Point> region = FloodRegion(page.Grid(), {40, 200});
  EXPECT_EQ(region.size(), 32000u);
  EXPECT_EQ(region.front(), (Point{40, 200}));
  EXPECT_EQ(Sorted(region).back(), (Point{80, 400}));
  EXPECT_TRUE(FloodRegion(page.Grid(), {0, 1}).empty());
  EXPECT_TRUE(FloodRegion(page.Grid(), {81, 1}).empty());
  EXPECT_TRUE(FloodRegion(page.Grid(), {1, 401}).empty());
}

// A region far deeper than a call stack could follow point by point.
TEST(FloodRegion, AMillionCellsWithoutRecursion) {
  TestCanvas big(1000, 1000);
  EXPECT_EQ(FloodRegion(big.Grid(), {500, 500}).size(), 1000000u);
}

TEST(FloodPixelRegion, ConnectedPixelsOfOneColour) {
  // Pixels 6 x 4: a red bar on the lower pixels of row 1 splits the upper pixels from the rest.
  TestCanvas canvas(6, 2);
  for (int c = 1; c <= 6; ++c) canvas.At(c, 1) = {0xDC, 0x04};
  canvas.At(6, 1) = {0xDB, 0x0C};  // bright red, both pixels: another colour
  EXPECT_EQ(canvas.Pixels(), (Picture{"00000C", "44444C", "000000", "000000"}));
  const Picture upper = {"#####.", "......", "......", "......"};
  EXPECT_EQ(PointPicture(FloodPixelRegion(canvas.Grid(), {1, 1}, false), 6, 4), upper);
  const Picture bar = {"......", "#####.", "......", "......"};
  EXPECT_EQ(PointPicture(FloodPixelRegion(canvas.Grid(), {3, 2}, false), 6, 4), bar);
  // Without bright backgrounds, a blinking background shows dark: 0x8C is bright red ▀ on black.
  canvas.At(6, 2) = {0xDF, 0x8C};
  EXPECT_EQ(PointPicture(FloodPixelRegion(canvas.Grid(), {1, 4}, true), 6, 4),
            (Picture{"......", "......", "#####.", "######"}));
  EXPECT_TRUE(FloodPixelRegion(canvas.Grid(), {1, 5}, false).empty());
}

}  // namespace
}  // namespace kolbrix
