#include "core/pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/page_files.h"
#include "state/program_end.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
using testing::ReadBytes;

// Rows 0..400 of a page as a page file holds them.
std::vector<uint8_t> PageFileImage(const PageBuffer& page) {
  return {page.Bytes(), page.Bytes() + kPageFileBytes};
}

struct Editor : Harness {
  Editor() { Start(); }
  std::filesystem::path PageFile(int k) const { return directory.path() / PageFileName(k); }
};

TEST(PageFiles, StartUpWritesNineBlankFiles) {
  Editor e;
  PageBuffer blank;
  for (int k = 1; k <= 9; ++k) {
    const auto bytes = ReadBytes(e.PageFile(k));
    ASSERT_EQ(bytes.size(), 64160u) << k;
    EXPECT_EQ(bytes, PageFileImage(blank)) << k;
  }
}

TEST(SwitchPage, KeepsEachPageInItsFileByteForByte) {
  Editor e;
  e.ctx.state.foreground = 14, e.ctx.state.background = 1;
  e.ctx.page->At(3, 0) = Cell{'z', 0x4E};  // the spare row travels with the page
  e.host.Type("abc").Extended(kScanAltN).Type("2").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.pageNumber, 2);
  EXPECT_EQ(e.PageText(1, 1, 3), "   ");  // page 2 starts blank
  EXPECT_EQ(e.ctx.page->At(3, 0), kBlankCell);
  PageBuffer first;
  first.At(3, 0) = Cell{'z', 0x4E};
  for (int c = 1; c <= 3; ++c) first.At(c, 1) = Cell{uint8_t("abc"[c - 1]), 0x1E};
  EXPECT_EQ(ReadBytes(e.PageFile(1)), PageFileImage(first));

  e.ctx.state.cursorColumn = 1;
  e.host.Type("xyz").Extended(kScanAltN).Type("1").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.pageNumber, 1);
  EXPECT_EQ(e.PageText(1, 1, 4), "abc ");
  EXPECT_EQ(e.ctx.page->At(3, 0), (Cell{'z', 0x4E}));
  EXPECT_EQ(e.ScreenText(1, 1, 4), "abc ");
  EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:1");
  PageBuffer second;
  for (int c = 1; c <= 3; ++c) second.At(c, 1) = Cell{uint8_t("xyz"[c - 1]), 0x1E};
  EXPECT_EQ(ReadBytes(e.PageFile(2)), PageFileImage(second));
  // The cursor and the view stay where they were.
  EXPECT_EQ(e.ctx.state.cursorColumn, 4);
}

TEST(SwitchPage, PromptOnTheLastWindowRow) {
  Editor e;
  e.host.Extended(kScanAltN);
  e.RunLoop();  // waits in the field when the script ends
  EXPECT_EQ(e.ScreenText(24, 1, 30), "Enter Page to Switch To [1-9] ");
  EXPECT_EQ(e.ScreenAttribute(1, 24), 0x0F);
  EXPECT_EQ(e.ScreenAttribute(3, 24), 0x07);
  EXPECT_EQ(e.ScreenAttribute(7, 24), 0x0F);
}

TEST(SwitchPage, EscapeOrEmptyAnswerChangesNothing) {
  for (uint8_t answer : {uint8_t(27), uint8_t(13)}) {
    Editor e;
    e.host.Type("q").Extended(kScanAltN).Char(answer);
    e.RunLoop();
    EXPECT_EQ(e.ctx.state.pageNumber, 1);
    EXPECT_EQ(e.PageText(1, 1, 1), "q");
    EXPECT_EQ(ReadBytes(e.PageFile(1)), PageFileImage(PageBuffer{})) << "nothing written";
  }
}

TEST(SwitchPage, ZeroIsNotAcceptedAndFiveShowsOnTheStatusLine) {
  Editor e;
  e.host.Extended(kScanAltN).Type("05").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.pageNumber, 5);
  EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:5");
}

TEST(SwitchPage, SamePageWritesAndReadsItBack) {
  Editor e;
  e.host.Type("keep").Extended(kScanAltN).Type("1").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 4), "keep");
  EXPECT_EQ(ReadBytes(e.PageFile(1)), PageFileImage(*e.ctx.page));
}

TEST(SwitchPage, VanishedPageFileEndsWithFileNotFoundAndKeepsTheBuffer) {
  Editor e;
  std::filesystem::remove(e.PageFile(3));
  e.host.Type("mine").Extended(kScanAltN).Type("3").Char(13);
  try {
    e.RunLoop();
    FAIL() << "the switch went on without its page file";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, 2);
  }
  EXPECT_EQ(e.ctx.state.pageNumber, 1);
  EXPECT_EQ(e.PageText(1, 1, 4), "mine");
  EXPECT_EQ(ReadBytes(e.PageFile(1)), PageFileImage(*e.ctx.page));
}

// The disk fills while the page file is written: the switch says so and stays on the page,
// with nothing lost; once there is room the switch goes through.
TEST(SwitchPage, AFullDiskLeavesThePageAsItIsAndSaysSo) {
  Editor e;
  e.pc.dos.InjectFault({DosStep::kWrite, "KOLBRIX.PG1", ENOSPC, 1000});
  std::string line;
  e.host.Type("x").Extended(kScanAltN).Type("2").Char(13);
  e.RunLoop();
  for (int column = 1; column <= 80; ++column)
    line += char(e.pc.vga.CellAt(column, 24).character);
  EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1),
            "Not switched: cannot write KOLBRIX.PG1: No space left on device - press a key");
  EXPECT_EQ(e.ctx.state.pageNumber, 1);
  EXPECT_EQ(e.PageText(1, 1, 1), "x");
  e.host.Char(13);  // the line's key
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(1, 1, 1), "x");
  EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:1");
  e.pc.dos.ClearFaults();
  e.host.Extended(kScanAltN).Type("2").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.pageNumber, 2);
  EXPECT_EQ(ReadBytes(e.PageFile(1)), PageFileImage([] {
              PageBuffer first;
              first.At(1, 1) = Cell{'x', 0x07};
              return first;
            }()));
}

// Every cell of rows 0..401 tells its row: character = row % 200 + 32, attribute = row / 200 + 1.
void MarkRows(PageBuffer& page) {
  for (int r = 0; r < kPageBufferRows; ++r)
    for (int c = 1; c <= 80; ++c) page.At(c, r) = Cell{uint8_t(r % 200 + 32), uint8_t(r / 200 + 1)};
}
Cell Mark(int row) { return Cell{uint8_t(row % 200 + 32), uint8_t(row / 200 + 1)}; }

// The row each page row holds after a command: -1 for a blank row.
struct RowCase {
  const char* name;
  uint8_t scan;
  int cursorRow;  // page row
  std::vector<std::pair<int, int>> expected;  // page row -> the row its content came from
};

TEST(RowCommands, MoveWholeRowsWithinThePictureOnly) {
  const std::vector<RowCase> cases = {
      {"insert at 5", kScanAltI, 5, {{4, 4}, {5, -1}, {6, 5}, {200, 199}, {400, 399}, {0, 0}, {401, 401}}},
      {"delete at 5", kScanAltD, 5, {{4, 4}, {5, 6}, {399, 400}, {400, -1}, {0, 0}, {401, 401}}},
      {"insert at 1", kScanAltI, 1, {{1, -1}, {2, 1}, {400, 399}, {0, 0}}},
      {"delete at 1", kScanAltD, 1, {{1, 2}, {399, 400}, {400, -1}, {0, 0}}},
      {"insert at 400", kScanAltI, 400, {{399, 399}, {400, -1}, {401, 401}}},
      {"delete at 400", kScanAltD, 400, {{399, 399}, {400, -1}, {401, 401}}},
      {"insert at 401", kScanAltI, 401, {{400, 400}, {401, -1}, {0, 0}}},
      {"delete at 401", kScanAltD, 401, {{399, 399}, {400, 400}, {401, -1}, {0, 0}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    MarkRows(*e.ctx.page);
    if (c.cursorRow <= 23) {
      e.ctx.state.cursorRow = uint8_t(c.cursorRow);
    } else {
      e.ctx.state.topRow = 378;  // lowest view: screen row 24 is the margin row 401
      e.ctx.state.cursorRow = uint8_t(c.cursorRow - 377);
    }
    e.ctx.state.cursorColumn = 7;
    e.host.Extended(c.scan);
    e.RunLoop();
    for (auto [row, from] : c.expected) {
      const Cell want = from < 0 ? kBlankCell : Mark(from);
      EXPECT_EQ(e.ctx.page->At(1, row), want) << "row " << row;
      EXPECT_EQ(e.ctx.page->At(80, row), want) << "row " << row;
    }
    EXPECT_EQ(e.ctx.state.CursorPageRow(), c.cursorRow);
    EXPECT_EQ(e.ctx.state.cursorColumn, 7);
  }
}

struct ColumnCase {
  const char* name;
  uint8_t scan;
  int column;
  std::vector<std::pair<int, int>> expected;  // column -> the column its content came from
};

TEST(ColumnCommands, ShiftEveryPictureRowAndLeaveTheSpareRows) {
  const std::vector<ColumnCase> cases = {
      {"insert at 10", kScanCtrlRight, 10, {{9, 9}, {10, -1}, {11, 10}, {80, 79}}},
      {"delete at 10", kScanCtrlLeft, 10, {{9, 9}, {10, 11}, {79, 80}, {80, -1}}},
      {"insert at 80", kScanCtrlRight, 80, {{1, 1}, {79, 79}, {80, -1}}},
      {"delete at 1", kScanCtrlLeft, 1, {{1, 2}, {40, 41}, {79, 80}, {80, -1}}},
      {"insert at 1", kScanCtrlRight, 1, {{1, -1}, {2, 1}, {80, 79}}},
      {"delete at 80", kScanCtrlLeft, 80, {{79, 79}, {80, -1}}},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    for (int r = 0; r < kPageBufferRows; ++r)
      for (int col = 1; col <= 80; ++col) e.ctx.page->At(col, r) = Cell{uint8_t(col + 32), uint8_t(r % 15 + 1)};
    e.ctx.state.cursorColumn = uint8_t(c.column);
    e.host.Extended(c.scan);
    e.RunLoop();
    for (int row : {1, 2, 200, 400}) {
      for (auto [column, from] : c.expected) {
        const Cell want = from < 0 ? kBlankCell : Cell{uint8_t(from + 32), uint8_t(row % 15 + 1)};
        EXPECT_EQ(e.ctx.page->At(column, row), want) << "row " << row << " column " << column;
      }
    }
    for (int row : {0, 401})
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(e.ctx.page->At(col, row), (Cell{uint8_t(col + 32), uint8_t(row % 15 + 1)})) << row;
  }
}

TEST(ClearPageCommand, AsksWhenTheOptionIsOn) {
  struct Case {
    uint8_t confirm;
    std::string keys;
    bool cleared;
  };
  for (const Case& c : {Case{1, "n", false}, Case{1, "\r", true}, Case{1, "y", true}, Case{0, "", true}}) {
    SCOPED_TRACE(std::string("confirm ") + char('0' + c.confirm) + " keys " + c.keys);
    Editor e;
    e.ctx.config.confirmToClearPage = c.confirm;
    e.ctx.page->At(5, 300) = Cell{'#', 0x1F};
    e.ctx.state.cursorColumn = 9;
    const std::size_t tonesBefore = e.pc.Tones().size();
    e.host.Extended(kScanAltC).Type(c.keys);
    e.RunLoop();
    EXPECT_EQ(e.ctx.page->At(5, 300).character, c.cleared ? ' ' : '#');
    EXPECT_EQ(e.ctx.state.cursorColumn, c.cleared ? 1 : 9);
    EXPECT_EQ(e.pc.Tones().size() > tonesBefore, c.confirm != 0);
    EXPECT_EQ(e.pc.vga.crtc[0x0A], 0x06);  // underline again
  }
}

TEST(ClearPageCommand, PromptText) {
  Editor e;
  e.host.Extended(kScanAltC);
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(24, 1, 37), "Clear the Current Page?  Yes  No     ");
}

// The 132-column modes, with page file 2 holding a marked page.
struct SidePane : Editor {
  PageBuffer second;
  explicit SidePane(int modeSteps = 2) {
    for (int r = 0; r <= 400; ++r)
      for (int c = 1; c <= 80; ++c) second.At(c, r) = Cell{uint8_t(c + 40), uint8_t(r % 250 + 1)};
    WritePageRecords(ctx, PageFileName(2), second);
    for (int i = 0; i < modeSteps; ++i) host.Extended(kScanAltM);
    RunLoop();
  }
  // What screen cell (column 82 + i, row) should show for page row and column.
  Cell Expected(int column, int row) const { return second.At(column, row); }
};

TEST(SidePaneTest, ShowsPageFileTwoBesideTheWindow) {
  for (int steps : {2, 3}) {
    SidePane p(steps);
    const int rows = steps == 2 ? 24 : 42;
    ASSERT_EQ(p.ctx.state.videoMode, steps + 1);
    ASSERT_EQ(p.pc.vga.columns, 132);
    for (int i : {1, 2, rows}) {
      EXPECT_EQ(p.pc.vga.CellAt(82, i), p.Expected(1, i)) << i;
      EXPECT_EQ(p.pc.vga.CellAt(130, i), p.Expected(49, i)) << i;
      EXPECT_EQ(p.pc.vga.CellAt(81, i), kBlankCell);
      EXPECT_EQ(p.pc.vga.CellAt(131, i), kBlankCell);
    }
  }
}

TEST(SidePaneTest, ScrollsWithinThePageFile) {
  SidePane p;
  p.host.ToggleScroll();
  for (int i = 0; i < 400; ++i) p.host.Extended(kScanDown);
  for (int i = 0; i < 60; ++i) p.host.Extended(kScanRight);
  p.RunLoop();
  EXPECT_EQ(p.ctx.state.sidePaneRow, 377);
  EXPECT_EQ(p.ctx.state.sidePaneColumn, kSidePaneLastColumn);
  EXPECT_EQ(p.pc.vga.CellAt(82, 24), p.Expected(32, 400));  // the last pane row is row 400
  EXPECT_EQ(p.pc.vga.CellAt(130, 24), p.Expected(80, 400));
  EXPECT_EQ(p.pc.vga.CellAt(130, 1), p.Expected(80, 377));
  // The arrows moved the pane, not the cursor.
  EXPECT_EQ(p.ctx.state.CursorPageRow(), 1);
  EXPECT_EQ(p.ctx.state.cursorColumn, 1);

  for (int i = 0; i < 400; ++i) p.host.Extended(kScanUp);
  for (int i = 0; i < 40; ++i) p.host.Extended(kScanLeft);
  p.RunLoop();
  EXPECT_EQ(p.ctx.state.sidePaneRow, 1);
  EXPECT_EQ(p.ctx.state.sidePaneColumn, 1);
  EXPECT_EQ(p.pc.vga.CellAt(82, 1), p.Expected(1, 1));
}

// The status line has no room for it: the title says Scroll Lock while it turns the arrows to
// the side pane, and only then.
TEST(SidePaneTest, TheTitleSaysScrollLockWhileTheArrowsScrollThePane) {
  struct Step {
    const char* what;
    std::function<void(HeadlessHost&)> keys;
    bool title;
  };
  const auto layout = [](HeadlessHost& h) { h.Extended(kScanAltM); };
  const auto scrollLock = [](HeadlessHost& h) { h.ToggleScroll(); };
  const Step steps[] = {
      {"Scroll Lock on in 80x25", scrollLock, false},
      {"80x50", layout, false},
      {"132x25, Scroll Lock still on", layout, true},
      {"132x43", layout, true},
      {"Scroll Lock off", scrollLock, false},
      {"Scroll Lock on again", scrollLock, true},
      {"the layouts come round to 80x25", layout, false},
      {"132x25 again", [](HeadlessHost& h) { h.Extended(kScanAltM).Extended(kScanAltM); }, true},
      {"ALT-Z: 80x25 and the defaults", [](HeadlessHost& h) { h.Extended(kScanAltZ); }, false},
  };
  Editor e;
  for (const Step& step : steps) {
    step.keys(e.host);
    e.RunLoop();
    EXPECT_EQ(e.host.scrollLockTitle, step.title) << step.what;
  }
}

TEST(SidePaneTest, ShowsTheFileNotTheBufferUntilDrawnAgain) {
  SidePane p;
  p.host.Extended(kScanAltN).Type("2").Char(13);  // page 2 comes into the buffer
  p.RunLoop();
  ASSERT_EQ(p.ctx.state.pageNumber, 2);
  p.ctx.state.cursorColumn = 1;
  p.host.Type("Q").Extended(kScanAltN).Type("1").Char(13);  // and goes back to its file
  p.RunLoop();
  EXPECT_EQ(p.pc.vga.CellAt(82, 1), p.Expected(1, 1)) << "not drawn again yet";
  p.host.ToggleScroll().Extended(kScanRight).Extended(kScanLeft);
  p.RunLoop();
  EXPECT_EQ(p.pc.vga.CellAt(82, 1), (Cell{'Q', 0x07}));
}

}  // namespace
}  // namespace kolbrix
