#include <gtest/gtest.h>

#include "block_test_support.h"
#include "ui/screen.h"

namespace kolbrix {
namespace {

// The fixture, the scan codes and the keys of block_test_support.h.
using namespace testing;

// Marks with the keys, erases the block, and reads the marked rectangle back from the page.
TEST(SelectBlock, CornerMovesWithinItsLimits) {
  struct Case {
    const char* name;
    int column, row, topRow;
    std::vector<KeyPair> keys;
    int x2, y2;
  };
  const std::vector<Case> cases = {
      {"Enter at once marks the cursor cell", 10, 5, 1, {}, 10, 5},
      {"Left and Up at the anchor do nothing", 10, 5, 1, {kLeft, kUp}, 10, 5},
      {"Right and Down grow the block", 10, 5, 1, {kRight, kRight, kDown}, 12, 6},
      {"Up shrinks it again", 10, 5, 1, {kDown, kDown, kUp}, 10, 6},
      {"Shift-Tab within four of the anchor returns to it", 10, 5, 1,
       {kRight, kRight, kRight, kRight, kShiftTab}, 10, 5},
      {"Tab then Shift-Tab", 10, 5, 1, {kTab, kShiftTab}, 10, 5},
      {"Shift-Tab steps back five", 10, 5, 1, {kTab, kTab, kShiftTab}, 15, 5},
      {"Tab from 76 gives 80", 76, 1, 1, {kTab}, 80, 1},
      {"Tab from 71 to 76, then 80", 71, 1, 1, {kTab, kTab}, 80, 1},
      {"Right at 80 does nothing", 79, 1, 1, {kRight, kRight, kRight}, 80, 1},
      {"Down stops above the prompt row", 1, 1, 1, std::vector<KeyPair>(30, kDown), 1, 23},
      {"letters are no arrows", 10, 5, 1, {Ch('M'), Ch('P'), Ch('m'), Ch('p')}, 10, 5},
      {"Ctrl-O is no Shift-Tab", 10, 5, 1, {kRight, kRight, Ch('\x0F')}, 12, 5},
      {"a block started on the prompt row stays on it", 3, 24, 1, {kDown, kUp, kRight}, 4, 24},
      {"screen rows follow the view", 2, 3, 100, {kRight, kDown}, 3, 4},
  };
  for (const Case& c : cases) {
    BlockEditor e;
    e.PaintPattern();
    e.ctx.state.topRow = uint16_t(c.topRow);
    e.CursorAt(c.column, c.row);
    e.host.Extended(kScanAltB);
    for (KeyPair k : c.keys) e.host.Press(k);
    e.host.Char(13).Char('e');
    e.RunLoop();
    for (int r = 1; r <= 400; ++r) {
      for (int col = 1; col <= 80; ++col) {
        const int y = r - c.topRow + 1;
        const bool inside = col >= c.column && col <= c.x2 && y >= c.row && y <= c.y2;
        ASSERT_EQ(e.ctx.page->At(col, r), inside ? kBlankCell : PatternCell(col, r))
            << c.name << " at " << col << "," << r;
      }
    }
  }
}

TEST(SelectBlock, LargestBlockIn80By50Is80By48) {
  BlockEditor e;
  e.host.Extended(kScanAltM);
  e.host.Extended(kScanAltB);
  for (int i = 0; i < 16; ++i) e.host.Char(9);
  for (int i = 0; i < 60; ++i) e.host.Extended(kScanDown);
  e.host.Char(13).Char('f').Char('#');
  e.RunLoop();
  ASSERT_EQ(e.ctx.state.editRows, 49);
  EXPECT_EQ(e.PageText(48), std::string(80, '#'));
  EXPECT_EQ(e.PageText(49), std::string(80, ' '));
}

TEST(SelectBlock, HighlightsTheRectangleWhileMarking) {
  BlockEditor e;
  e.PaintPattern();
  e.CursorAt(4, 2);
  e.host.Extended(kScanAltB).Extended(kScanRight).Extended(kScanDown);
  e.RunLoop();  // the script runs out while the rectangle is being marked
  for (int row = 1; row <= 4; ++row) {
    for (int column = 3; column <= 6; ++column) {
      const bool inside = column >= 4 && column <= 5 && row >= 2 && row <= 3;
      EXPECT_EQ(e.pc.vga.CellAt(column, row).character, PatternCell(column, row).character);
      EXPECT_EQ(e.ScreenAttribute(column, row), inside ? 0x7F : PatternCell(column, row).attribute)
          << column << "," << row;
    }
  }
  EXPECT_EQ(e.ScreenText(24, 1, 20), " Move the Box over t");
  EXPECT_EQ(e.ScreenAttribute(2, 24), 0x0F);
  EXPECT_TRUE(e.pc.vga.CursorHidden());
  // The page itself is not touched by the highlight.
  EXPECT_EQ(e.ctx.page->At(4, 2), PatternCell(4, 2));
}

TEST(SelectBlock, EscInSelectionOrMenuLeavesThePage) {
  for (bool inMenu : {false, true}) {
    BlockEditor e;
    e.PaintPattern();
    const auto before = e.Snapshot();
    e.CursorAt(4, 2);
    e.host.Extended(kScanAltB).Extended(kScanRight).Extended(kScanDown);
    if (inMenu) {
      // The menu takes only its seven letters and Esc.
      e.host.Char(13).Extended(kScanRight).Extended(kScanDown).Char('x').Char('Q');
      e.host.Char(13).Extended(kScanAltE);  // Enter and ALT-E: no letter, no command
    }
    e.host.Char(27);
    e.RunLoop();
    EXPECT_TRUE(SamePage(*before, *e.ctx.page)) << inMenu;
    EXPECT_FALSE(e.pc.vga.CursorHidden());
    EXPECT_EQ(e.ctx.state.cursorColumn, 4);
    // Back in the editing loop: the window shows the page without the highlight.
    EXPECT_EQ(e.ScreenAttribute(4, 2), PatternCell(4, 2).attribute);
    EXPECT_EQ(e.ScreenText(24, 1, 80), e.PageText(24));
  }
}

TEST(SelectBlock, MenuShowsItsCommandsOverTheHighlight) {
  BlockEditor e;
  e.PaintPattern();
  e.CursorAt(4, 2);
  e.Mark(1, 0);
  e.RunLoop();  // the script runs out in the menu
  EXPECT_EQ(e.ScreenText(24, 1, 16), "Block Commands: ");
  EXPECT_EQ(e.ScreenText(24, 17, 8), "[E]rase ");
  EXPECT_EQ(e.ScreenAttribute(5, 2), 0x7F);
}

TEST(SelectBlock, In132ColumnModesBlocksStayWithinEightyColumns) {
  BlockEditor e;
  e.host.Extended(kScanAltM).Extended(kScanAltM);
  e.host.Extended(kScanAltB);
  for (int i = 0; i < 30; ++i) e.host.Char(9);
  e.host.Extended(kScanDown);
  e.RunLoop();
  ASSERT_EQ(e.ctx.state.screenColumns, 132);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(e.ScreenAttribute(80, row), 0x7F);
    for (int column = 81; column <= 132; ++column)
      ASSERT_NE(e.ScreenAttribute(column, row), 0x7F) << column << "," << row;
  }
}

// With a mouse the corner follows it and a primary click confirms.
TEST(SelectBlockMouse, CornerFollowsTheMouseAndAClickConfirms) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.host.MouseAt(5, 3).WaitRetraces(3).Extended(kScanAltB).WaitRetraces(3);
  e.host.MouseAt(9, 6).WaitRetraces(3).MouseAt(9, 6, 1).WaitRetraces(2).MouseAt(9, 6, 0);
  e.host.Char('F').Char('*');
  e.RunLoop();
  for (int r = 2; r <= 7; ++r)
    for (int c = 4; c <= 10; ++c)
      EXPECT_EQ(e.ctx.page->At(c, r).character == '*', c >= 5 && c <= 9 && r >= 3 && r <= 6)
          << c << "," << r;
}

TEST(SelectBlockMouse, TheMouseCannotPassTheAnchor) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.host.MouseAt(5, 3).WaitRetraces(3).Extended(kScanAltB).WaitRetraces(3);
  e.host.MouseAt(1, 1).WaitRetraces(3).MouseAt(1, 1, 1).WaitRetraces(2).MouseAt(1, 1, 0);
  e.host.Char('f').Char('*');
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(5, 3).character, '*');
  EXPECT_EQ(e.ctx.page->At(4, 3).character, PatternCell(4, 3).character);
  EXPECT_EQ(e.ctx.page->At(5, 2).character, PatternCell(5, 2).character);
  EXPECT_EQ(e.ctx.page->At(6, 3).character, PatternCell(6, 3).character);
  // Block mode gives the mouse the editing area back.
  EXPECT_EQ(e.pc.mouse.minX, 8);
  EXPECT_EQ(e.pc.mouse.maxY, 24 * 8);
}

TEST(SelectBlockMouse, APrimaryClickInTheEditingLoopStartsMarking) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.host.MouseAt(5, 3).WaitRetraces(3).MouseAt(5, 3, 1).WaitRetraces(3).MouseAt(5, 3, 0);
  e.host.WaitRetraces(3).MouseAt(7, 4).WaitRetraces(3).MouseAt(7, 4, 1).WaitRetraces(2);
  e.host.MouseAt(7, 4, 0).Char('e');
  e.RunLoop();
  for (int r = 2; r <= 5; ++r)
    for (int c = 4; c <= 8; ++c)
      EXPECT_EQ(e.ctx.page->At(c, r) == kBlankCell, c >= 5 && c <= 7 && r >= 3 && r <= 4)
          << c << "," << r;
}

// Press, drag, release: the block is taken at the release, no second click needed.
TEST(SelectBlockMouse, PressDragReleaseMarksTheBlock) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.host.MouseAt(5, 3).WaitRetraces(3).MouseAt(5, 3, 1).WaitRetraces(2).MouseAt(7, 4, 1);
  e.host.WaitRetraces(2).MouseAt(9, 6, 1).WaitRetraces(2).MouseAt(9, 6, 0).WaitRetraces(2);
  e.host.Char('F').Char('*');
  e.RunLoop();
  for (int r = 2; r <= 7; ++r)
    for (int c = 4; c <= 10; ++c)
      EXPECT_EQ(e.ctx.page->At(c, r).character == '*', c >= 5 && c <= 9 && r >= 3 && r <= 6)
          << c << "," << r;
}

// The pointer moved and pressed within one pass of the loop, before the cursor followed it: the
// block starts where the button went down all the same.
TEST(SelectBlockMouse, TheBlockStartsWhereTheButtonWentDown) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.host.MouseAt(30, 10).WaitRetraces(3).MouseAt(5, 3).MouseAt(5, 3, 1).WaitRetraces(2);
  e.host.MouseAt(9, 6, 1).WaitRetraces(2).MouseAt(9, 6, 0).WaitRetraces(2).Char('F').Char('*');
  e.RunLoop();
  for (int r = 2; r <= 11; ++r)
    for (int c = 4; c <= 31; ++c)
      EXPECT_EQ(e.ctx.page->At(c, r).character == '*', c >= 5 && c <= 9 && r >= 3 && r <= 6)
          << c << "," << r;
}

// While the block is marked the status line follows the corner and says the block's size.
TEST(SelectBlock, TheStatusLineShowsTheCornerAndTheSize) {
  BlockEditor e;
  e.CursorAt(3, 2);
  e.ctx.state.topRow = 120;
  e.host.Extended(kScanAltB);
  for (int i = 0; i < 5; ++i) e.host.Extended(kScanRight);
  e.host.Extended(kScanDown).Extended(kScanDown);
  e.RunLoop();  // still marking
  const int status = e.ctx.state.StatusRow();
  EXPECT_EQ(e.ScreenText(status, 1, 27), "<08, 123> Block 6x3        ");
  e.host.Char(27);
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(status, 1, 15), "<03, 121> Color") << "the cursor's again";
}

}  // namespace
}  // namespace kolbrix
