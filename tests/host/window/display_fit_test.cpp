#include "host/window/display_fit.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(FitDisplay, WholeMultiplesCentredOrShrunk) {
  struct Case {
    int outW, outH, dispW, dispH;
    Aspect aspect;
    ScreenRect expected;
  };
  const Case cases[] = {
      {640, 400, 640, 400, Aspect::kSquarePixels, {0, 0, 640, 400}},
      {1300, 820, 640, 400, Aspect::kSquarePixels, {10, 10, 1280, 800}},
      {1919, 1079, 640, 400, Aspect::kSquarePixels, {319, 139, 1280, 800}},  // not 2.99x
      {2000, 700, 720, 400, Aspect::kSquarePixels, {640, 150, 720, 400}},
      {600, 400, 720, 400, Aspect::kSquarePixels, {0, 33, 600, 333}},  // too small: shrunk
      {640, 480, 640, 400, Aspect::kMonitor43, {0, 0, 640, 480}},
      {1280, 1024, 640, 400, Aspect::kMonitor43, {0, 32, 1280, 960}},
      {1440, 1080, 720, 400, Aspect::kMonitor43, {0, 0, 1440, 1080}},
      {1400, 900, 720, 400, Aspect::kMonitor43, {340, 180, 720, 540}},
      {1056, 792, 1056, 344, Aspect::kMonitor43, {0, 0, 1056, 792}},
      {800, 300, 640, 400, Aspect::kMonitor43, {200, 0, 400, 300}},
      {0, 0, 640, 400, Aspect::kSquarePixels, {}},
  };
  for (const Case& c : cases) {
    const ScreenRect r = FitDisplay(c.outW, c.outH, c.dispW, c.dispH, c.aspect);
    EXPECT_EQ(r, c.expected) << c.outW << "x" << c.outH << " for " << c.dispW << "x" << c.dispH
                             << " got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

TEST(FitPicture, WholeMultiplesOfTheWidthAsManyRowsAsFitCentred) {
  struct Case {
    int outW, outH, picW, picH;
    Aspect aspect;
    PictureFit expected;
  };
  const Case cases[] = {
      // A tall picture at 2x: 400 of its rows fill the 800 lines.
      {1280, 800, 640, 6400, Aspect::kSquarePixels, {{0, 0, 1280, 800}, 400}},
      // Short: all of it, in the middle.
      {1280, 800, 640, 48, Aspect::kSquarePixels, {{0, 352, 1280, 96}, 48}},
      // Width that is no whole multiple: the largest multiple, centred across.
      {1000, 600, 640, 6400, Aspect::kSquarePixels, {{180, 0, 640, 600}, 600}},
      // 9-dot cells in 4:3: a row is 720 * 3 / 1600 = 1.35 output lines.
      {720, 540, 720, 6400, Aspect::kMonitor43, {{0, 0, 720, 540}, 400}},
      {1280, 960, 640, 6400, Aspect::kMonitor43, {{0, 0, 1280, 960}, 400}},
      // Narrower than the picture: shrunk to the width.
      {320, 200, 640, 6400, Aspect::kSquarePixels, {{0, 0, 320, 200}, 400}},
      {0, 200, 640, 16, Aspect::kSquarePixels, {}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitPicture(c.outW, c.outH, c.picW, c.picH, c.aspect);
    EXPECT_EQ(fit, c.expected) << c.outW << "x" << c.outH << " for " << c.picW << "x" << c.picH
                               << " got " << fit.area.x << "," << fit.area.y << " " << fit.area.w
                               << "x" << fit.area.h << " rows " << fit.rowsShown;
  }
}

TEST(PixelToDriver, EightUnitsPerCellSpreadOverItsPixels) {
  const ScreenRect doubled{10, 20, 1280, 800};  // 640x400 at 2x, offset
  struct Case {
    int x, y;
    DriverPoint expected;
  };
  const Case cases[] = {
      {10, 20, {0, 0}},
      {10 + 2 * 8 * 5, 20 + 2 * 16 * 3, {40, 24}},                   // top left of cell (5, 3)
      {10 + 2 * 8 * 5 + 2 * 7, 20 + 2 * 16 * 3 + 2 * 15, {47, 31}},  // its last pixel
      {10 + 2 * 4, 20 + 2 * 8, {4, 4}},                              // the middle of the first cell
      {0, 0, {0, 0}},                                                // in the black border: clamped
      {5000, 5000, {79 * 8 + 7, 24 * 8 + 7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelToDriver(c.x, c.y, doubled, 640, 400, 8, 16), c.expected) << c.x << "," << c.y;
  // Nine-dot cells: the ninth pixel is still the cell's last unit.
  EXPECT_EQ(PixelToDriver(8, 0, {0, 0, 720, 400}, 720, 400, 9, 16), (DriverPoint{7, 0}));
  EXPECT_EQ(PixelToDriver(9, 0, {0, 0, 720, 400}, 720, 400, 9, 16), (DriverPoint{8, 0}));
}

}  // namespace
}  // namespace kolbrix
