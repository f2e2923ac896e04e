#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct MouseHarness : Harness {
  MouseHarness() {
    Start({"/Q"});
    EXPECT_TRUE(ctx.state.mousePresent);
  }
  void At(int column, int row, uint8_t buttons = 0) {
    host.MouseAt(column, row, buttons);
    pc.PollInput();
  }
};

TEST(MouseTracking, PointerMovesTheCursor) {
  MouseHarness h;
  h.At(12, 7);
  TrackMouseCursor(h.ctx);
  EXPECT_EQ(h.ctx.state.cursorColumn, 12);
  EXPECT_EQ(h.ctx.state.cursorRow, 7);
}

TEST(MouseTracking, CannotReachColumnZeroInTheEditingArea) {
  MouseHarness h;
  h.At(0, 5);
  TrackMouseCursor(h.ctx);
  EXPECT_EQ(h.ctx.state.cursorColumn, 1);
  h.At(100, 5);
  TrackMouseCursor(h.ctx);
  EXPECT_EQ(h.ctx.state.cursorColumn, 80);
}

TEST(MouseTracking, TopRowScrollsUpUntilTheFirstRow) {
  MouseHarness h;
  h.ctx.state.topRow = 3;
  for (int pass = 0; pass < 4; ++pass) {
    h.At(5, 0);  // held against the top of the area
    TrackMouseCursor(h.ctx);
  }
  EXPECT_EQ(h.ctx.state.topRow, 1);
  EXPECT_EQ(h.ctx.state.cursorRow, 1);
}

TEST(MouseTracking, BottomRowScrollsDownUntilRow401IsInView) {
  MouseHarness h;
  const int r = h.ctx.state.editRows;
  h.ctx.state.topRow = uint16_t(402 - r - 2);
  h.At(5, r);
  for (int pass = 0; pass < 2; ++pass) {
    h.At(5, r);
    TrackMouseCursor(h.ctx);
  }
  EXPECT_EQ(h.ctx.state.topRow, 402 - r);
  EXPECT_EQ(h.ctx.state.cursorRow, r - 1);
  h.At(5, r);
  TrackMouseCursor(h.ctx);
  EXPECT_EQ(h.ctx.state.topRow, 402 - r);
  EXPECT_EQ(h.ctx.state.cursorRow, r - 1);
}

TEST(MouseButtons, LeftHandedSwapsPrimaryAndSecondary) {
  MouseHarness h;
  h.At(5, 5, 1);
  EXPECT_TRUE(PrimaryDown(h.ctx));
  EXPECT_FALSE(SecondaryDown(h.ctx));
  h.ctx.config.leftHandedMouse = 1;
  EXPECT_FALSE(PrimaryDown(h.ctx));
  EXPECT_TRUE(SecondaryDown(h.ctx));
}

TEST(MouseButtons, WithoutMouseNothingAnswers) {
  Harness h;
  h.Start({"/Q", "/M"});
  EXPECT_FALSE(h.ctx.state.mousePresent);
  h.host.MouseAt(30, 10, 3);
  h.pc.PollInput();
  EXPECT_FALSE(PrimaryDown(h.ctx));
  EXPECT_FALSE(SecondaryDown(h.ctx));
  EXPECT_EQ(MouseColumn(h.ctx), 0);
  TrackMouseCursor(h.ctx);
  EXPECT_EQ(h.ctx.state.cursorColumn, 1);
}

TEST(MouseButtons, NoDriverMeansNoMouse) {
  Harness h;
  h.pc.mouse.installed = false;
  h.Start();
  EXPECT_FALSE(h.ctx.state.mousePresent);
}

}  // namespace
}  // namespace kolbrix
