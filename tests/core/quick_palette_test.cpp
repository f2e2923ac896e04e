#include "core/quick_palette.h"

#include <gtest/gtest.h>

#include "core/char_sets.h"
#include "support/harness.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {
namespace {

using testing::Harness;
constexpr int kR = 24;  // editRows in 80x25

struct Palette80x25 : Harness {
  explicit Palette80x25(bool mouse = false) {
    Start(mouse ? std::vector<std::string>{"/Q"} : std::vector<std::string>{"/Q", "/M"});
  }
  void Open() { Run(QuickPalette); }
  std::string Row(int row, int column, int length) const { return ScreenText(row, column, length); }
};

TEST(QuickPalette, KeysChangeSetAndColoursWithWrapping) {
  struct Case {
    const char* name;
    int set, foreground, background;
    KeyPair key;
    int wantSet, wantForeground, wantBackground;
  };
  const Case cases[] = {
      {"Tab after 15", 15, 7, 0, {9, 0}, 1, 7, 0},
      {"Shift-Tab before 1", 1, 7, 0, {0, kScanShiftTab}, 15, 7, 0},
      {"Left below 0", 1, 0, 0, {0, kScanLeft}, 1, 15, 0},
      {"Right after 15", 1, 15, 0, {0, kScanRight}, 1, 0, 0},
      {"Up after 15", 1, 7, 15, {0, kScanUp}, 1, 7, 0},
      {"Down below 0", 1, 7, 0, {0, kScanDown}, 1, 7, 15},
      {"Alt-F3", 1, 7, 0, {0, uint8_t(kScanAltF1 + 2)}, 3, 7, 0},
      {"Ctrl-F5", 1, 7, 0, {0, uint8_t(kScanCtrlF1 + 4)}, 15, 7, 0},
      // Characters with the codes of those keys' scan codes are no such keys.
      {"h is no Alt-F1", 5, 7, 0, {'h', 0}, 5, 7, 0},
      {"^ is no Ctrl-F1", 5, 7, 0, {'^', 0}, 5, 7, 0},
      {"K is no Left", 1, 4, 0, {'K', 0}, 1, 4, 0},
      {"H is no Up", 1, 7, 2, {'H', 0}, 1, 7, 2},
  };
  for (const Case& c : cases) {
    Palette80x25 h;
    h.ctx.state.charSet = uint8_t(c.set);
    h.ctx.state.foreground = uint8_t(c.foreground);
    h.ctx.state.background = uint8_t(c.background);
    h.host.Press(c.key).Char(13);
    h.Open();
    EXPECT_EQ(h.ctx.state.charSet, c.wantSet) << c.name;
    EXPECT_EQ(h.ctx.state.foreground, c.wantForeground) << c.name;
    EXPECT_EQ(h.ctx.state.background, c.wantBackground) << c.name;
  }
}

TEST(QuickPalette, WindowShowsImageMarkersLengthAndSetGrid) {
  Palette80x25 h;
  h.ctx.state.foreground = 5, h.ctx.state.background = 2, h.ctx.state.charSet = 8;
  h.ctx.state.rulerOn = true;
  h.ctx.page->At(3, 42).character = 'x';
  h.Open();  // the script is empty: the run stops with the window open
  EXPECT_NE(h.Row(kR - 6, 1, 43).find("Kolbrix Quick-Pallette"), std::string::npos);
  EXPECT_NE(h.Row(kR - 6, 45, 36).find("Function Key Sets"), std::string::npos);
  EXPECT_EQ(h.Row(kR - 5, 3, 5), "Fore:");
  EXPECT_EQ(h.Row(kR - 3, 3, 5), "Back:");
  EXPECT_EQ(h.Row(kR - 1, 1, 19), " Length : [042/400]");
  EXPECT_EQ(h.ScreenAttribute(12, kR - 1), 0x0F);
  std::string foreMarks(32, ' '), backMarks(32, ' ');
  foreMarks[10] = '\x1F';
  backMarks[4] = '\x1E';
  EXPECT_EQ(h.Row(kR - 5, 9, 32), foreMarks);
  EXPECT_EQ(h.Row(kR - 3, 9, 32), backMarks);
  EXPECT_EQ(h.ScreenAttribute(19, kR - 5), 0x0F);
  for (int n = 1; n <= kCharSetCount; ++n) {
    const int column = n % 3 == 1 ? 46 : n % 3 == 2 ? 57 : 68;
    const int row = kR - 5 + (n - 1) / 3;
    const CharSet& set = kCharSets[std::size_t(n - 1)];
    EXPECT_EQ(h.Row(row, column, 10), std::string(set.begin(), set.end())) << n;
    EXPECT_EQ(h.ScreenAttribute(column, row), n == 8 ? 0x03 : 0x08) << n;
  }
  // The status line, not the ruler, while the window is open.
  EXPECT_EQ(h.Row(kR + 1, 11, 5), "Color");
  EXPECT_EQ(h.pc.vga.CursorHidden(), true);
}

TEST(QuickPalette, SitsAboveTheStatusLineInEveryLayout) {
  Palette80x25 h;
  h.ctx.state.videoMode = 1;
  NextVideoMode(h.ctx);  // 80x50: R = 49
  const int r = h.ctx.state.editRows;
  h.Open();
  EXPECT_NE(h.Row(r - 6, 1, 43).find("Kolbrix Quick-Pallette"), std::string::npos);
  EXPECT_EQ(h.Row(r - 1, 1, 19), " Length : [000/400]");
  EXPECT_EQ(h.Row(r - 7, 1, 43), std::string(43, ' '));
}

TEST(QuickPalette, LengthField) {
  for (int lastRow : {0, 7, 400}) {
    Palette80x25 h;
    if (lastRow > 0) h.ctx.page->At(80, lastRow) = Cell{0x20, 0x10};  // a blue blank counts
    h.Open();
    EXPECT_EQ(h.Row(kR - 1, 12, 3), IntText3(lastRow)) << lastRow;
  }
  EXPECT_EQ(IntText3(0), "000");
  EXPECT_EQ(IntText3(42), "042");
  EXPECT_EQ(IntText3(400), "400");
}

TEST(QuickPalette, SlidesUpAndDownOneRowPerRetraceAndRestoresThePage) {
  Palette80x25 h;
  for (int row = 1; row <= 30; ++row)
    for (int column = 1; column <= 80; ++column)
      h.ctx.page->At(column, row) = Cell{uint8_t('A' + row % 26), uint8_t(row % 15 + 1)};
  h.ctx.state.topRow = 3;
  const auto pageBefore = h.ctx.page->cells;
  h.host.Char(27);
  const uint64_t before = h.pc.Retraces();
  h.Open();
  // Status line, 8 steps up, one pass, 8 steps down.
  EXPECT_EQ(h.pc.Retraces() - before, 1u + 8 + 1 + 8);
  EXPECT_EQ(h.ctx.page->cells, pageBefore);
  for (int row = 1; row <= kR; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(h.pc.vga.CellAt(column, row), h.ctx.page->At(column, row + 2)) << row;
  EXPECT_EQ(h.pc.vga.CursorStart(), 6);  // the underline again
}

struct MouseCase {
  const char* name;
  int column, row;  // 0-based mouse cell
  uint8_t button;   // 1 primary, 2 secondary
  int wantSet, wantForeground, wantBackground;
};

TEST(QuickPalette, MouseChoices) {
  // Mouse rows: R-6..R-2 are the grid rows, R-5 is the swatch row.
  const MouseCase cases[] = {
      {"grid column 2, row 3", 57, kR - 4, 1, 8, 7, 0},
      {"grid column 3, row 5", 76, kR - 2, 1, 15, 7, 0},
      {"grid column 1, row 1", 45, kR - 6, 1, 1, 7, 0},
      {"gap at column 55", 55, kR - 4, 1, 4, 7, 0},
      {"gap at column 66", 66, kR - 4, 1, 4, 7, 0},
      {"swatch 5 in front", 18, kR - 5, 1, 4, 5, 0},
      {"between swatches", 19, kR - 5, 1, 4, 7, 0},
      {"swatch 12 behind", 32, kR - 5, 2, 4, 7, 12},
      {"swatch 0 behind", 8, kR - 5, 2, 4, 7, 0},
  };
  for (const MouseCase& c : cases) {
    Palette80x25 h(true);
    ASSERT_TRUE(h.ctx.state.mousePresent);
    h.ctx.state.charSet = 4, h.ctx.state.background = 3;
    const bool behind = std::string(c.name).find("behind") != std::string::npos;
    const int wantBackground = behind ? c.wantBackground : 3;
    h.host.WaitRetraces(20)
        .MouseAt(c.column, c.row, c.button)
        .WaitRetraces(3)
        .MouseAt(c.column, c.row, 0)
        .WaitRetraces(3)
        .Char(13);
    h.Open();
    EXPECT_EQ(h.ctx.state.charSet, c.wantSet) << c.name;
    EXPECT_EQ(h.ctx.state.foreground, c.wantForeground) << c.name;
    EXPECT_EQ(h.ctx.state.background, wantBackground) << c.name;
    EXPECT_EQ(h.pc.mouse.showCount, -1) << c.name;  // the pointer is hidden again
  }
}

TEST(QuickPalette, SecondaryButtonOutsideTheSwatchesCloses) {
  Palette80x25 h(true);
  h.host.WaitRetraces(20).MouseAt(10, 5, 2).WaitRetraces(3).MouseAt(10, 5, 0);
  h.Open();
  EXPECT_EQ(h.Row(kR - 6, 1, 43), std::string(43, ' '));  // the window is gone
  EXPECT_EQ(h.pc.mouse.maxY, kR * 8);                      // the editing area again
}

TEST(QuickPalette, AltGShowsTheWorkingColoursInGreyUntilPressedAgainOrClosed) {
  Palette80x25 h;
  const Palette working = h.ctx.colours.workingPalette;
  h.host.Extended(kScanAltG);
  h.Open();
  const auto blue = h.pc.vga.ReadDac(1);  // working (0, 0, 42): grey 5
  EXPECT_EQ(blue, (std::array<uint8_t, 3>{5, 5, 5}));
  EXPECT_TRUE(h.ctx.colours.greyscaleShown);
  EXPECT_EQ(h.ctx.colours.workingPalette, working);  // the user's colours are kept

  Palette80x25 again;
  again.host.Extended(kScanAltG).Char('"').Char(13);  // '"' has the same code
  again.Open();
  Palette dac{};
  ReadPalette(again.ctx, dac);
  EXPECT_EQ(dac, working);

  Palette80x25 closed;
  closed.host.Extended(kScanAltG).Char(27);
  closed.Open();
  ReadPalette(closed.ctx, dac);
  EXPECT_EQ(dac, working);
  EXPECT_FALSE(closed.ctx.colours.greyscaleShown);
}

TEST(QuickPalette, OpensFromEscInTheEditingLoopAndLeavesThePageAlone) {
  Palette80x25 h;
  h.host.Char(27).Extended(kScanRight).Char(27).WaitRetraces(30).Type("a");
  h.RunLoop();
  EXPECT_EQ(h.ctx.state.foreground, 8);
  EXPECT_EQ(h.ctx.page->At(1, 1), (Cell{'a', 0x08}));
}

TEST(SelectScreenColors, TypedColours) {
  struct Case {
    const char* name;
    const char* keys;
    int wantForeground, wantBackground;
  };
  const Case cases[] = {
      {"both", "14\r12\r", 14, 12},
      {"bright background accepted", "1\r15\r", 1, 15},
      {"empty foreground asks no more", "\r3\r", 7, 0},
      {"foreground 16 asks no more", "16\r3\r", 7, 0},
      {"background 16 is refused", "2\r16\r", 2, 0},
      {"Esc on the background", "9\r\x1B", 9, 0},
      {"00 is zero", "00\r00\r", 0, 0},
  };
  for (const Case& c : cases) {
    Palette80x25 h;
    h.ctx.state.cursorColumn = 30, h.ctx.state.cursorRow = 10, h.ctx.state.topRow = 5;
    h.host.Type(c.keys);
    h.Run(SelectScreenColors);
    EXPECT_EQ(h.ctx.state.foreground, c.wantForeground) << c.name;
    EXPECT_EQ(h.ctx.state.background, c.wantBackground) << c.name;
    EXPECT_EQ(h.ctx.state.cursorColumn, 30) << c.name;
    EXPECT_EQ(h.ctx.state.topRow, 5) << c.name;
  }
}

TEST(SelectScreenColors, DrawsItsLinesOverTheWindow) {
  Palette80x25 h;
  h.Run(SelectScreenColors);  // stops inside the foreground field
  EXPECT_EQ(h.Row(5, 25, 31), "\xC4\xC4\xCD\xC4  Select Screen Colors \xC4\xCD\xC4\xC4");
  EXPECT_EQ(h.Row(7, 15, 16), "Foreground> 0 1 ");
  EXPECT_EQ(h.ScreenAttribute(27, 7), 0x70);  // 0 in black on grey
  EXPECT_EQ(h.ScreenAttribute(29, 7), 0x01);
  EXPECT_EQ(h.Row(8, 15, 12), "Background> ");
  EXPECT_EQ(h.Row(12, 2, 35), "Select a Foreground Color (0..15): ");
}

}  // namespace
}  // namespace kolbrix
