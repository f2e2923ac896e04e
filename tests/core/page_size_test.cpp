// Ctrl-W sets the page's size: growing adds blank cells, shrinking asks before it cuts cells
// that are not blank, and either is one step to undo.
#include "core/page_size.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/key_code.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Editor : Harness {
  Editor() { Start(); }
  // Ctrl-W, then the width and rows typed (empty keeps one), each ended by Enter.
  void SetSize(const std::string& width, const std::string& rows, const std::string& answer = "") {
    host.Char(CtrlKey('W')).Type(width).Char(13).Type(rows).Char(13).Type(answer);
    RunLoop();
  }
  int Width() const { return ctx.page->Width(); }
  int Rows() const { return ctx.page->Rows(); }
};

TEST(PageSize, GrowingAddsBlankCellsAndKeepsThePicture) {
  Editor e;
  e.ctx.page->At(80, 400) = Cell{'z', 0x1E};
  e.ctx.page->At(1, 1) = Cell{'a', 0x4F};
  e.SetSize("160", "1000");
  ASSERT_EQ(e.Width(), 160);
  ASSERT_EQ(e.Rows(), 1000);
  EXPECT_EQ(e.ctx.page->At(80, 400), (Cell{'z', 0x1E}));
  EXPECT_EQ(e.ctx.page->At(1, 1), (Cell{'a', 0x4F}));
  EXPECT_EQ(e.ctx.page->At(81, 400), kBlankCell);
  EXPECT_EQ(e.ctx.page->At(160, 1000), kBlankCell);
  EXPECT_EQ(e.ctx.page->At(80, 401), kBlankCell);
  EXPECT_TRUE(RowIsBlank(*e.ctx.page, e.ctx.page->MarginRow()));
}

TEST(PageSize, EnterKeepsADimensionEscapeAndOutOfRangeAnswersChangeNothing) {
  Editor e;
  e.SetSize("", "25");
  EXPECT_EQ(e.Width(), 80);
  EXPECT_EQ(e.Rows(), 25);

  Editor f;
  f.host.Char(CtrlKey('W')).Type("12").Char(27);
  f.RunLoop();
  EXPECT_EQ(f.Width(), 80);
  EXPECT_EQ(f.Rows(), 400);

  // 0 and 1001 are asked again; the answer after them counts.
  Editor g;
  g.host.Char(CtrlKey('W')).Type("0").Char(13).Type("1001").Char(13).Type("1000").Char(13);
  g.host.Type("20000").Char(13).Type("10000").Char(13);
  g.RunLoop();
  EXPECT_EQ(g.Width(), 1000);
  EXPECT_EQ(g.Rows(), 10000);
}

TEST(PageSize, ShrinkingAsksOnlyWhenItCutsCellsThatAreNotBlank) {
  struct Case {
    const char* name;
    Cell cut;  // at column 60, row 30
    const char* answer;
    bool resized;
  };
  // Without a question, the answer's keys would be typed on the page.
  for (const Case& c : {Case{"blank cells go without a question", kBlankCell, "", true},
                        Case{"a coloured foreground alone is blank", Cell{0x20, 0x0F}, "", true},
                        Case{"no keeps the page", Cell{'x', 0x07}, "n", false},
                        Case{"yes cuts", Cell{'x', 0x07}, "y", true},
                        Case{"a background counts", Cell{0x20, 0x10}, "y", true}}) {
    Editor e;
    e.ctx.page->At(60, 30) = c.cut;
    e.SetSize("50", "20", c.answer);
    EXPECT_EQ(e.Width(), c.resized ? 50 : 80) << c.name;
    EXPECT_EQ(e.Rows(), c.resized ? 20 : 400) << c.name;
    EXPECT_EQ(e.ctx.page->At(1, 1), kBlankCell) << c.name;
  }

  Editor e;
  e.ctx.page->At(60, 30) = Cell{'x', 0x07};
  e.ctx.page->At(1, 300) = Cell{'y', 0x07};
  e.SetSize("50", "20");  // the script ends at the question
  EXPECT_EQ(e.ScreenText(e.ctx.state.editRows)
                .rfind("Shrinking to 50 x 20 cuts 2 cells that are not blank. Cut?  Yes  No ", 0),
            0u)
      << e.ScreenText(e.ctx.state.editRows);
}

TEST(PageSize, ASizeChangeIsOneStepToUndo) {
  Editor e;
  e.ctx.page->At(70, 300) = Cell{'q', 0x2E};
  e.ctx.state.topRow = 280, e.ctx.state.cursorRow = 21, e.ctx.state.cursorColumn = 70;
  e.SetSize("40", "100", "y");
  ASSERT_EQ(e.Width(), 40);
  ASSERT_EQ(e.Rows(), 100);
  // The cursor and the view stay on the page.
  EXPECT_EQ(e.ctx.state.cursorColumn, 40);
  EXPECT_LE(e.ctx.state.CursorPageRow(), 100);
  EXPECT_LE(e.ctx.state.topRow + e.ctx.state.editRows - 1, 101);

  e.host.Extended(kScanAltU);
  e.RunLoop();
  ASSERT_EQ(e.Width(), 80);
  ASSERT_EQ(e.Rows(), 400);
  EXPECT_EQ(e.ctx.page->At(70, 300), (Cell{'q', 0x2E}));
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 300);
  EXPECT_EQ(e.ctx.state.cursorColumn, 70);

  e.host.Extended(kScanAltY);
  e.RunLoop();
  EXPECT_EQ(e.Width(), 40);
  EXPECT_EQ(e.Rows(), 100);

  // A typing run before the size change and the run after it are steps of their own.
  Editor f;
  f.host.Type("ab");
  f.SetSize("100", "");
  f.host.Type("c");
  f.RunLoop();
  EXPECT_EQ(f.ctx.undo.Of(1).UndoSteps(), 2u);
  EXPECT_TRUE(f.ctx.undo.Of(1).Open());  // "c", until a command ends it
}

}  // namespace
}  // namespace kolbrix
