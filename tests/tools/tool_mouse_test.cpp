#include <gtest/gtest.h>

#include "core/undo.h"
#include "draw/shapes.h"
#include "tools/tool_pen.h"
#include "tools_test_support.h"

namespace kolbrix {
namespace {

using testing::ChooseTool;
using testing::Drag;
using testing::ToolEditor;
using testing::Units;
using Rows = std::vector<std::string>;

// A drawing tool chosen with the keyboard, the pointer resting in the window meanwhile.
ToolEditor& WithTool(ToolEditor& e, char letter) {
  e.host.WaitRetraces(2);
  ChooseTool(e.host, letter).WaitRetraces(2);
  return e;
}

TEST(MouseHalfBlocks, ThePointersHalfOfTheCellPaintsThatPixel) {
  ToolEditor e(true);
  e.ctx.state.foreground = 10;
  WithTool(e, 'h');
  // Along the lower halves of row 3, then up into the upper halves of row 2 and on: a line
  // of pixels joins each place the pointer was seen at to the next.
  Drag(e.host, {Units(4, 3, true), Units(7, 3, true), Units(8, 2, false), Units(10, 2, false)});
  e.RunLoop();
  EXPECT_EQ(e.PagePixels(3, 2, 9, 2), (Rows{"00000AAA0", "00000A000", "0000A0000", "0AAAA0000"}));
  EXPECT_EQ(e.ctx.page->At(4, 3), (Cell{kLowerHalf, 0x0A}));
  EXPECT_EQ(e.UndoSteps(), 1u);
  EXPECT_EQ(e.ctx.tools.tool, Tool::kHalfBlock);

  e.host.Extended(kScanAltU);
  e.RunLoop();
  EXPECT_TRUE(e.PageBlank());
}

TEST(MouseHalfBlocks, AStrokeIsShownWhileTheButtonIsHeldAndDrawnAtRelease) {
  ToolEditor e(true);
  WithTool(e, 'h');
  e.host.MouseUnits(Units(5, 4).first, Units(5, 4).second, 0).WaitRetraces(2);
  e.host.MouseUnits(Units(5, 4).first, Units(5, 4).second, 1).WaitRetraces(2);
  e.host.MouseUnits(Units(8, 4).first, Units(8, 4).second, 1).WaitRetraces(3);
  e.RunLoop();  // the script ends with the button still down
  EXPECT_TRUE(e.PageBlank());
  EXPECT_EQ(e.ScreenCharacters(4, 4, 6, 1), (Rows{".^^^^."}));
  EXPECT_EQ(e.UndoSteps(), 0u);
}

TEST(MouseShapes, AFilledEllipseStretchesFromPressToRelease) {
  ToolEditor e(true);
  e.ctx.state.foreground = 13, e.ctx.state.background = 1;
  WithTool(e, 'e');
  e.host.Char(9).WaitRetraces(2);  // filled
  Drag(e.host, {Units(3, 2), Units(20, 8), Units(13, 8)});
  e.RunLoop();
  // The ellipse fits the rectangle (3, 2) to (13, 8) the drag spans at its release.
  EXPECT_EQ(e.PageCharacters(2, 1, 13, 9), (Rows{".............",
                                                "....#####....",
                                                "..#########..",
                                                ".###########.",
                                                ".###########.",
                                                ".###########.",
                                                "..#########..",
                                                "....#####....",
                                                "............."}));
  EXPECT_EQ(e.ctx.page->At(8, 5), (Cell{kFullBlock, 0x1D}));
  EXPECT_EQ(e.UndoSteps(), 1u);
}

TEST(MouseShapes, TheRubberBandFollowsThePointerAndTheViewScrollsAtTheEdge) {
  ToolEditor e(true);
  WithTool(e, 'r');
  e.host.MouseUnits(Units(2, 2).first, Units(2, 2).second, 0).WaitRetraces(2);
  e.host.MouseUnits(Units(2, 2).first, Units(2, 2).second, 1).WaitRetraces(2);
  e.host.MouseUnits(Units(30, 10).first, Units(30, 10).second, 1).WaitRetraces(2);
  e.host.MouseUnits(Units(6, 5).first, Units(6, 5).second, 1).WaitRetraces(3);
  e.RunLoop();
  EXPECT_TRUE(e.PageBlank());
  EXPECT_EQ(e.ScreenCharacters(1, 1, 8, 6),
            (Rows{"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}));

  // Held against the status row, the view scrolls and the corner goes down the page with it.
  ToolEditor f(true);
  WithTool(f, 'r');
  Drag(f.host, {Units(2, 20), Units(4, 24)});
  f.host.MouseUnits(Units(4, 24).first, Units(4, 24).second, 1);
  f.RunLoop();
  EXPECT_GT(f.ctx.state.topRow, 1);
}

TEST(MouseFill, TheWholeEmptyPageIsOneStep) {
  ToolEditor e(true);
  e.ctx.state.foreground = 3;
  WithTool(e, 'f');
  e.host.Char(0xB1).WaitRetraces(2);
  Drag(e.host, {Units(40, 12)});
  e.RunLoop();
  for (int row = 1; row <= kPictureRows; ++row)
    for (int column = 1; column <= kPageColumns; ++column)
      ASSERT_EQ(e.ctx.page->At(column, row), (Cell{0xB1, 0x03})) << column << "," << row;
  EXPECT_EQ(e.ctx.page->At(1, 401), kBlankCell);  // the margin row is no part of the picture
  EXPECT_EQ(e.UndoSteps(), 1u);
  e.host.Extended(kScanAltU);
  e.RunLoop();
  EXPECT_TRUE(e.PageBlank());
}

TEST(MouseMirror, AFourFoldStrokeIsFourImagesInOneStep) {
  ToolEditor e(true);
  e.host.WaitRetraces(2).Extended(kScanAltQ).Char('b').Extended(kScanAltW).Char('2');
  WithTool(e, 'b');
  e.host.Char('/').WaitRetraces(2);
  Drag(e.host, {Units(5, 3), Units(8, 3)});
  e.RunLoop();
  // A brush of 2 from column 5 to 8 covers columns 5..9 of rows 3 and 4; each image turns it.
  EXPECT_EQ(e.PageCharacters(4, 2, 7, 4), (Rows{".......", "./////.", "./////.", "......."}));
  EXPECT_EQ(e.PageCharacters(71, 2, 7, 4), (Rows{".......", ".\\\\\\\\\\.", ".\\\\\\\\\\.", "......."}));
  EXPECT_EQ(e.PageCharacters(4, 396, 7, 4), (Rows{".......", ".\\\\\\\\\\.", ".\\\\\\\\\\.", "......."}));
  EXPECT_EQ(e.PageCharacters(71, 396, 7, 4), (Rows{".......", "./////.", "./////.", "......."}));
  EXPECT_EQ(e.UndoSteps(), 1u);
  e.host.Extended(kScanAltU);
  e.RunLoop();
  EXPECT_TRUE(e.PageBlank());
}

TEST(MouseBrushes, ShadeStepsUpAndWithShiftDown) {
  ToolEditor e(true);
  WithTool(e, 's');
  Drag(e.host, {Units(2, 2), Units(5, 2)});
  Drag(e.host, {Units(3, 2), Units(4, 2)});
  e.RunLoop();
  EXPECT_EQ(e.PageCharacters(1, 2, 6, 1), (Rows{".1221."}));
  EXPECT_EQ(e.UndoSteps(), 2u);
  e.host.HoldShift().WaitRetraces(1);
  Drag(e.host, {Units(2, 2), Units(5, 2)});
  e.host.HoldShift(false);
  e.RunLoop();
  EXPECT_EQ(e.PageCharacters(1, 2, 6, 1), (Rows{"..11.."}));
}

TEST(MouseBrushes, TheColourBrushChangesOnlyColours) {
  ToolEditor e(true);
  for (int c = 1; c <= 6; ++c) e.ctx.page->At(c, 2) = {uint8_t('a' + c - 1), 0x47};
  e.ctx.state.foreground = 14, e.ctx.state.background = 2;
  WithTool(e, 'c');
  e.host.Char(9).WaitRetraces(2);  // the foreground only
  Drag(e.host, {Units(2, 2), Units(4, 2)});
  e.RunLoop();
  EXPECT_EQ(e.PageText(2, 1, 6), "abcdef");
  EXPECT_EQ(e.ctx.page->At(1, 2).attribute, 0x47);
  EXPECT_EQ(e.ctx.page->At(2, 2).attribute, 0x4E);
  EXPECT_EQ(e.ctx.page->At(4, 2).attribute, 0x4E);
  EXPECT_EQ(e.ctx.page->At(5, 2).attribute, 0x47);
}

TEST(MouseButtons, TheSecondaryOpensTheQuickPaletteAndTypingStillMarksBlocks) {
  ToolEditor e(true);
  WithTool(e, 'b');
  e.host.MouseAt(10, 5, 2).WaitRetraces(2).MouseAt(10, 5, 0).WaitRetraces(2);
  e.RunLoop();  // the script ends with the palette open
  EXPECT_TRUE(e.PageBlank());
  EXPECT_NE(e.ScreenText(18, 1, 43).find("Kolbrix Quick-Pallette"), std::string::npos);
  // Typing: the primary button starts the block selection, as before.
  ToolEditor t(true);
  t.host.WaitRetraces(2);
  Drag(t.host, {Units(10, 5)});
  t.RunLoop();
  EXPECT_TRUE(t.PageBlank());
  EXPECT_NE(t.ScreenText(24).find("Move the Box"), std::string::npos);
}

TEST(MouseKeyboard, UpAndDownKeepThePixelTheyChoseUnderARestingPointer) {
  ToolEditor e(true);
  WithTool(e, 'h');
  e.host.MouseUnits(Units(6, 6).first, Units(6, 6).second, 0).WaitRetraces(2);
  e.host.Extended(kScanDown).WaitRetraces(3).Char(' ').WaitRetraces(2);
  e.RunLoop();
  EXPECT_TRUE(e.ctx.tools.lowerPixel);
  EXPECT_EQ(e.ctx.page->At(6, 6).character, kLowerHalf);
}

// On a page wider than the window, scrolled to its right end, a stroke lands on the page's own
// columns, and a shape's rubber band is drawn where the view shows them; the mirror's axis is
// the page's centre.
TEST(MouseBrushes, AStrokeOnAWidePageLandsInTheColumnsInView) {
  ToolEditor e(true);
  e.ctx.page->Resize(200, 500);
  e.ctx.state.cursorColumn = 200;  // the view shows columns 121..200
  WithTool(e, 'b');
  Drag(e.host, {Units(10, 3), Units(12, 3)});
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.leftColumn, 121);
  EXPECT_NE(e.ctx.page->At(130, 3).character, ' ');
  EXPECT_NE(e.ctx.page->At(132, 3).character, ' ');
  EXPECT_EQ(e.ctx.page->At(10, 3).character, ' ');
  EXPECT_EQ(e.ctx.page->At(12, 3).character, ' ');
  EXPECT_EQ(ToolMirror(e.ctx).columnSum, 201);  // columns c and 201 - c mirror each other
}

}  // namespace
}  // namespace kolbrix
