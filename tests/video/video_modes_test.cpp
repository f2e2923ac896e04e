#include "core/mode_switch.h"
#include "video/video_modes.h"

#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "support/harness.h"
#include "video/glyphs.h"
#include "video/user_editor.h"

namespace kolbrix {
namespace {

using testing::Editor;
using testing::Harness;
using testing::kUserA;
using testing::kUserBlue;
TEST(VideoModes, AltMStepsThroughTheFourLayoutsAndBack) {
  struct Step {
    int mode, columns, rows, editRows, cursorStart, cursorEnd;
    bool userFont;
  };
  const Step steps[] = {
      {2, 80, 50, 49, 6, 7, false},
      {3, 132, 25, 24, 6, 7, false},
      {4, 132, 43, 42, 0, 16, false},
      {1, 80, 25, 24, 6, 7, true},
  };
  for (int presses = 1; presses <= 4; ++presses) {
    const Step& want = steps[presses - 1];
    Editor e;
    e.ctx.state.sidePaneColumn = 30, e.ctx.state.sidePaneRow = 200;
    for (int i = 0; i < presses; ++i)
      e.host.Extended(kScanDown).Extended(kScanRight).Extended(kScanAltM);
    e.RunLoop();
    const EditorState& s = e.ctx.state;
    EXPECT_EQ(s.videoMode, want.mode) << presses;
    EXPECT_EQ(s.screenColumns, want.columns) << presses;
    EXPECT_EQ(e.pc.vga.columns, want.columns) << presses;
    EXPECT_EQ(e.pc.vga.rows, want.rows) << presses;
    EXPECT_EQ(s.editRows, want.editRows) << presses;
    EXPECT_EQ(e.pc.vga.CursorStart(), want.cursorStart) << presses;
    EXPECT_EQ(e.pc.vga.CursorEnd(), want.cursorEnd) << presses;
    EXPECT_EQ(e.ShowsUserA(), want.userFont) << presses;
    EXPECT_EQ(e.pc.vga.ReadDac(1), kUserBlue) << presses;  // the colours in every mode
    EXPECT_EQ(e.pc.vga.TextColour(1), kUserBlue) << presses;
    EXPECT_FALSE(e.pc.vga.blinkEnabled) << presses;  // bit 7 is a bright background
    EXPECT_EQ(s.cursorColumn, 1) << presses;
    EXPECT_EQ(s.cursorRow, 1) << presses;
    EXPECT_EQ(s.topRow, 1) << presses;
    // The side pane starts again at row 1, column 1 once a wide mode has been entered.
    const bool paneReset = presses >= 2;
    EXPECT_EQ(s.sidePaneColumn, paneReset ? 1 : 30) << presses;
    EXPECT_EQ(s.sidePaneRow, paneReset ? 1 : 200) << presses;
    EXPECT_EQ(e.pc.vga.NineDotCells(), want.mode == 2) << presses;  // 720 dots in 80x50
    EXPECT_EQ(e.ScreenText(s.editRows + 1, 11, 5), "Color") << presses;  // status line below R
  }
}

TEST(VideoModes, PaletteChangedInAWideModeSurvivesTheWayBack) {
  Editor e;
  e.host.Extended(kScanAltM).Extended(kScanAltM);
  e.RunLoop();
  e.pc.vga.WriteDac(62, 1, 2, 3);  // as the palette editor would, in 132x25
  e.host.Extended(kScanAltM).Extended(kScanAltM);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.videoMode, 1);
  EXPECT_EQ(e.pc.vga.ReadDac(62), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(e.pc.vga.ReadDac(1), kUserBlue);
  EXPECT_TRUE(e.ShowsUserA());
}

TEST(VideoModes, MouseAreaFollowsTheNewRows) {
  Editor e({"/Q"});
  ASSERT_TRUE(e.ctx.state.mousePresent);
  e.host.Extended(kScanAltM);
  e.RunLoop();
  EXPECT_EQ(e.pc.mouse.maxY, 49 * 8);
  EXPECT_EQ(e.pc.mouse.maxX, 80 * 8);
}

TEST(VideoModes, ReenteringKeepsTheModeAndGoesHome) {
  Editor e;
  e.ctx.state.videoMode = 3;
  NextVideoMode(e.ctx);  // into 132x43
  e.ctx.state.cursorColumn = 50, e.ctx.state.topRow = 90, e.ctx.state.sidePaneRow = 7;
  e.pc.vga.SetMode3();  // a dialog took the screen
  ReenterVideoMode(e.ctx);
  EXPECT_EQ(e.ctx.state.videoMode, 4);
  EXPECT_EQ(e.pc.vga.columns, 132);
  EXPECT_EQ(e.pc.vga.rows, 43);
  EXPECT_EQ(e.ctx.state.cursorColumn, 1);
  EXPECT_EQ(e.ctx.state.topRow, 1);
  EXPECT_EQ(e.ctx.state.sidePaneRow, 1);

  e.ctx.state.videoMode = 1;
  ReenterVideoMode(e.ctx);
  EXPECT_EQ(e.ctx.state.videoMode, 1);
  EXPECT_EQ(e.pc.vga.columns, 80);
  EXPECT_FALSE(e.pc.vga.NineDotCells());
}

TEST(VideoModes, PreserveAndRestoreAroundADialogInModeOne) {
  Editor e;
  PreserveColoursAndFont(e.ctx);
  e.pc.vga.SetMode3();  // the dialog's own colours and font
  e.pc.vga.WriteDac(1, 0, 0, 0);
  RestoreColoursAndFont(e.ctx);
  EXPECT_EQ(e.pc.vga.ReadDac(1), kUserBlue);
  EXPECT_TRUE(e.ShowsUserA());
}

}  // namespace
}  // namespace kolbrix
