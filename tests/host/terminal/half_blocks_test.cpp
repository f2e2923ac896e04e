#include "host/terminal/half_blocks.h"

#include <gtest/gtest.h>

#include "host/terminal/mini_terminal.h"
#include "host/terminal/tty_encoder.h"

namespace kolbrix {
namespace {

using testing::MiniTerminal;

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGreen{0, 255, 0};

// 16 x 8 pixels: red left and blue right in rows 0..3, white below; the top-left 1 x 2 pixels
// green, so that the first terminal pixel mixes green and red.
PixelImage SmallPicture() {
  PixelImage image;
  image.width = 16, image.height = 8;
  image.colours[1] = 0xFF0000, image.colours[2] = 0x0000FF, image.colours[3] = 0xFFFFFF;
  image.colours[4] = 0x00FF00;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) image.pixels.push_back(y >= 4 ? 3 : x < 8 ? 1 : 2);
  image.pixels[0] = image.pixels[16] = 4;
  return image;
}

// Draws the picture through the encoder into a terminal of the given size.
MiniTerminal Shown(const PixelImage& image, int top, int columns, int rows) {
  TtyFrame frame;
  RenderHalfBlocks(image, top, columns, rows, frame);
  TtyEncoder encoder(ColourDepth::kTrueColour);
  MiniTerminal tty(columns, rows);
  tty.Apply(encoder.Update(frame));
  return tty;
}

TEST(HalfBlocks, UpperPixelIsTheForegroundLowerTheBackgroundEachTheAverageItCovers) {
  // 8 columns for 16 pixels: every terminal pixel covers 2 x 2 of the picture's.
  const MiniTerminal tty = Shown(SmallPicture(), 0, 8, 3);
  EXPECT_EQ(tty.At(0, 0).glyph, U'\u2580');
  EXPECT_EQ(tty.At(0, 0).foreground, (Rgb{128, 128, 0})) << "two green, two red";
  EXPECT_EQ(tty.At(0, 0).background, kRed);
  EXPECT_EQ(tty.At(3, 0).foreground, kRed);
  EXPECT_EQ(tty.At(4, 0).foreground, kBlue);
  EXPECT_EQ(tty.At(4, 0).background, kBlue);
  EXPECT_EQ(tty.At(7, 1).foreground, kWhite);
  EXPECT_EQ(tty.At(7, 1).background, kWhite);
  // Below the picture's end: blank black cells.
  EXPECT_EQ(tty.At(0, 2).glyph, U' ');
  EXPECT_EQ(tty.At(0, 2).background, (Rgb{0, 0, 0}));
}

TEST(HalfBlocks, NeverScaledUpAndDrawnFromTheTopRowAsked) {
  // 40 columns for 16 pixels: one pixel a column, the rest of the row blank.
  const MiniTerminal tty = Shown(SmallPicture(), 3, 40, 3);
  EXPECT_EQ(tty.At(0, 0).foreground, kRed);  // row 3
  EXPECT_EQ(tty.At(0, 0).background, kWhite);  // row 4
  EXPECT_EQ(tty.At(15, 0).foreground, kBlue);
  EXPECT_EQ(tty.At(16, 0).glyph, U' ');
  EXPECT_EQ(tty.At(1, 1).foreground, kWhite);  // rows 5 and 6
  EXPECT_EQ(tty.At(1, 2).foreground, kWhite);  // row 7, then the end
  EXPECT_EQ(tty.At(1, 2).background, (Rgb{0, 0, 0}));
}

TEST(HalfBlocks, RowsShownFollowTheScaleOfTheWidth) {
  struct Case {
    int width, columns, rows, shown;
  };
  for (const Case& c : {Case{640, 80, 25, 400}, Case{720, 80, 24, 432}, Case{640, 160, 50, 400},
                        Case{640, 1000, 30, 60}, Case{16, 40, 3, 6}}) {
    EXPECT_EQ(HalfBlockRowsShown(c.width, c.columns, c.rows), c.shown)
        << c.width << " " << c.columns << "x" << c.rows;
  }
}

}  // namespace
}  // namespace kolbrix
