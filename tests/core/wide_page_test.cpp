// Pages of other sizes than 80 x 400: the view scrolls both ways, the keys keep their meaning
// for the page's size, and every editing command works up to its last column and row.
#include <gtest/gtest.h>

#include "core/page_files.h"
#include "core/pages.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Editor : Harness {
  Editor(int width, int rows) {
    Start();
    ctx.page->Resize(width, rows);
  }
  // The cursor on page row `row`, column `column`, the view as the keys would leave it.
  void Put(int column, int row) {
    EditorState& s = ctx.state;
    s.cursorColumn = uint16_t(column);
    s.topRow = uint16_t(std::max(1, std::min(row - 5, ctx.page->Rows() + 2 - s.editRows)));
    s.cursorRow = uint8_t(row - s.topRow + 1);
  }
  struct View {
    int column, row, left, top;
    friend bool operator==(const View&, const View&) = default;
  };
  View Now() const {
    const EditorState& s = ctx.state;
    return {s.cursorColumn, s.CursorPageRow(), s.leftColumn, s.topRow};
  }
};

std::ostream& operator<<(std::ostream& out, const Editor::View& v) {
  return out << "X=" << v.column << " P=" << v.row << " L=" << v.left << " T=" << v.top;
}

struct Key {
  uint8_t character, scan;
};
constexpr Key Scan(uint8_t scan) { return {0, scan}; }

// Right from column 80 (the view then starts at 21), then Shift-Tab `count` times.
std::vector<Key> BackTabs(int count) {
  std::vector<Key> keys{Scan(kScanRight)};
  for (int i = 0; i < count; ++i) keys.push_back(Scan(kScanShiftTab));
  return keys;
}
std::vector<Key> BackTabsLeft(int count) {
  std::vector<Key> keys = BackTabs(count);
  keys.push_back(Scan(kScanLeft));
  return keys;
}

TEST(WidePage, KeysMoveAndScrollForThePagesSize) {
  struct Case {
    const char* name;
    int width, rows;
    int column, row;  // the cursor before
    std::vector<Key> keys;
    Editor::View after;
  };
  const std::vector<Case> cases = {
      {"end reaches the last column", 200, 1000, 7, 1, {Scan(kScanEnd)}, {200, 1, 121, 1}},
      {"home comes back", 200, 1000, 200, 1, {Scan(kScanEnd), Scan(kScanHome)}, {1, 1, 1, 1}},
      {"right past the edge scrolls a step", 200, 1000, 80, 1, {Scan(kScanRight)}, {81, 1, 21, 1}},
      {"right past the edge, then back past the left one", 200, 1000, 80, 1,
       {Scan(kScanRight), Scan(kScanShiftTab), Scan(kScanShiftTab), Scan(kScanLeft)}, {70, 1, 21, 1}},
      {"back to the left edge", 200, 1000, 80, 1, BackTabs(12), {21, 1, 21, 1}},
      {"left past the left edge scrolls a step back", 200, 1000, 80, 1, BackTabsLeft(12),
       {20, 1, 1, 1}},
      {"the last step stops at the page's edge", 200, 1000, 180, 1, {Scan(kScanRight)},
       {181, 1, 121, 1}},
      {"right at the last column", 200, 1000, 200, 1, {Scan(kScanRight)}, {200, 1, 121, 1}},
      {"tab stops at the last column", 200, 1000, 198, 1, {{9, 0}}, {200, 1, 121, 1}},
      {"ctrl-end: the last row", 200, 1000, 50, 3, {Scan(kScanCtrlEnd)}, {1, 1000, 1, 978}},
      {"ctrl-home: the first cell", 200, 1000, 200, 900, {Scan(kScanCtrlHome)}, {1, 1, 1, 1}},
      {"page down near the end", 200, 1000, 3, 975, {Scan(kScanPgDn)}, {3, 983, 1, 978}},
      {"down at the last row", 200, 1000, 3, 1000, {Scan(kScanDown)}, {3, 1000, 1, 978}},
      {"new line at the last row", 200, 1000, 30, 1000, {{13, 0}}, {30, 1000, 1, 978}},
      {"a short page: page down", 40, 10, 3, 2, {Scan(kScanPgDn)}, {3, 2, 1, 1}},
      {"a short page: ctrl-end", 40, 10, 3, 2, {Scan(kScanCtrlEnd)}, {1, 10, 1, 1}},
      {"a narrow page: end", 40, 10, 3, 2, {Scan(kScanEnd)}, {40, 2, 1, 1}},
      {"a narrow page: right at the edge", 40, 10, 40, 2, {Scan(kScanRight)}, {40, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    Editor e(c.width, c.rows);
    e.Put(c.column, c.row);
    for (Key k : c.keys) k.character ? (void)e.host.Char(k.character) : (void)e.host.Extended(k.scan);
    e.RunLoop();
    EXPECT_EQ(e.Now(), c.after) << c.name;
  }
}

// The pointer resting on the window's first or last column of a page wider than it scrolls a
// column a frame, as it does a row on the top row and the status row.
TEST(WidePage, APointerRestingAtASideEdgeScrollsSideways) {
  struct Case {
    int width, left, pointerColumn, frames, wantLeft;
  };
  for (const Case c : {Case{300, 100, 79, 30, 130}, Case{300, 200, 79, 60, 221},
                       Case{300, 100, 0, 30, 70}, Case{300, 20, 0, 60, 1},
                       Case{80, 1, 0, 30, 1}}) {
    Harness e;
    e.Start({"/Q"});
    e.ctx.page->Resize(c.width, 400);
    e.ctx.state.leftColumn = uint16_t(c.left), e.ctx.state.cursorColumn = uint16_t(c.left + 10);
    e.host.MouseAt(c.pointerColumn, 12).WaitRetraces(c.frames).MouseAt(40, 12);
    e.RunLoop();
    EXPECT_NEAR(e.ctx.state.leftColumn, c.wantLeft, 2) << c.width << " from " << c.left;
    if (c.wantLeft == 1 || c.wantLeft == 221) {
      EXPECT_EQ(e.ctx.state.leftColumn, c.wantLeft) << "stops at the page's edge";
    }
    // Then the pointer in the window puts the cursor one cell left of it, in the view.
    EXPECT_EQ(e.ctx.state.cursorColumn, e.ctx.state.leftColumn + 40 - 1);
  }
}

// The pointer over the shaded cells below a short page or right of a narrow one keeps the
// cursor on the page's last row and column.
TEST(WidePage, ThePointerBeyondASmallPageKeepsTheCursorOnIt) {
  Harness e;
  e.Start({"/Q"});
  e.ctx.page->Resize(30, 8);
  e.host.MouseAt(60, 18).WaitRetraces(3).Type("z");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(30, 8).character, 'z');
}

TEST(WidePage, TheWindowShowsTheViewAndMarksWhatLiesBeyondThePage) {
  Editor e(200, 1000);
  e.ctx.page->At(121, 978) = Cell{'L', 0x1E};
  e.ctx.page->At(200, 1000) = Cell{'R', 0x4F};
  e.host.Extended(kScanCtrlEnd).Extended(kScanEnd);
  e.RunLoop();
  EXPECT_EQ(e.pc.vga.CellAt(1, 1), (Cell{'L', 0x1E}));
  EXPECT_EQ(e.pc.vga.CellAt(80, 23), (Cell{'R', 0x4F}));
  EXPECT_EQ(e.pc.vga.CellAt(80, 24), kBlankCell);  // the margin row
  EXPECT_EQ(e.pc.vga.cursorColumn, 79);             // 0-based: screen column 80

  // A narrow, short page: the window's other cells are shaded.
  Editor f(40, 10);
  f.ctx.page->At(40, 10) = Cell{'x', 0x07};
  f.RunLoop();
  EXPECT_EQ(f.pc.vga.CellAt(40, 10), (Cell{'x', 0x07}));
  EXPECT_EQ(f.pc.vga.CellAt(41, 10), (Cell{0xB0, 0x08}));
  EXPECT_EQ(f.pc.vga.CellAt(1, 11), kBlankCell);
  EXPECT_EQ(f.pc.vga.CellAt(1, 12), (Cell{0xB0, 0x08}));
}

TEST(WidePage, TheRulerAndThePositionCountThePagesColumnsAndRows) {
  Editor e(1000, 10000);
  e.Put(1000, 10000);
  e.host.Extended(kScanAltR);
  e.RunLoop();
  // Page columns 921..1000: the tens end at their columns, 100 over column 1000.
  const std::string ruler = e.ScreenText(25);
  EXPECT_EQ(ruler.substr(0, 1), "\xDD");
  EXPECT_EQ(ruler.substr(79, 1), "\xDE");
  EXPECT_EQ(ruler.substr(7, 4), "-93-");  // column 930 on screen column 10
  EXPECT_EQ(ruler.substr(67, 4), "-99-");  // column 990 on screen column 70
  EXPECT_EQ(ruler.find("100"), std::string::npos);  // under the half block

  struct Case {
    int width, rows, column, row;
    const char* field;  // columns 1..10
  };
  for (const Case& c : {Case{80, 400, 7, 5, "<07, 05> "}, Case{80, 400, 7, 123, "<07, 123>"},
                        Case{200, 400, 7, 5, "<07, 05>  "}, Case{200, 400, 123, 400, "<123, 400>"},
                        Case{80, 2000, 7, 1234, "<07, 1234>"}, Case{120, 2000, 117, 1234, "<117,1234>"}, Case{1000, 10000, 999, 9999, "<999,9999>"},
                        Case{1000, 10000, 1000, 10000, "1000,10000"}}) {
    Editor p(c.width, c.rows);
    p.Put(c.column, c.row);
    p.RunLoop();
    EXPECT_EQ(p.ScreenText(25, 1, int(std::string(c.field).size())), c.field) << c.field;
  }
}

TEST(WidePage, EveryEditingCommandWorksAtTheLastColumnAndRow) {
  constexpr int W = 160, H = 600;
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int column, row;  // the cursor before
    Cell at[3];       // cells (W, H), (W - 1, H), (W, H - 1) after
  };
  const Cell a{'a', 0x07}, b{'b', 0x07}, blank = kBlankCell, edge{'E', 0x1F};
  const std::vector<Case> cases = {
      {"typing at the last column stays there", {{'a', 0}, {'b', 0}}, W, H, {b, blank, edge}},
      {"del at the last column blanks it", {Scan(kScanDel)}, W, H, {blank, blank, edge}},
      {"backspace at the last column", {{'a', 0}, {8, 0}}, W, H, {a, blank, edge}},
      {"insert a row at the last row", {Scan(kScanAltI)}, 1, H, {blank, blank, edge}},
      {"delete a row above the last", {Scan(kScanAltD)}, 1, H - 1, {blank, blank, blank}},
      {"insert a column at the last column", {Scan(kScanCtrlRight)}, W, 1, {blank, blank, blank}},
      {"delete a column left of the last", {Scan(kScanCtrlLeft)}, W - 1, 1, {blank, blank, blank}},
  };
  for (const Case& c : cases) {
    Editor e(W, H);
    e.ctx.config.wrapCursorAtLastColumn = 0;
    e.ctx.page->At(W, H - 1) = edge;
    e.Put(c.column, c.row);
    for (Key k : c.keys) k.character ? (void)e.host.Char(k.character) : (void)e.host.Extended(k.scan);
    e.RunLoop();
    EXPECT_EQ(e.ctx.page->At(W, H), c.at[0]) << c.name;
    EXPECT_EQ(e.ctx.page->At(W - 1, H), c.at[1]) << c.name;
    EXPECT_EQ(e.ctx.page->At(W, H - 1), c.at[2]) << c.name;
    EXPECT_TRUE(RowIsBlank(*e.ctx.page, e.ctx.page->MarginRow())) << c.name;
  }

  // Typing wraps at the last column onto the next row, and not past the last row.
  Editor w(W, H);
  w.Put(W, H - 1);
  w.host.Type("xyz");
  w.RunLoop();
  EXPECT_EQ(w.ctx.page->At(W, H - 1).character, 'x');
  EXPECT_EQ(w.ctx.page->At(1, H).character, 'y');
  w.Put(W, H);
  w.host.Type("pq");
  w.RunLoop();
  EXPECT_EQ(w.ctx.page->At(W, H).character, 'q');
  EXPECT_EQ(w.ctx.state.CursorPageRow(), H);

  // Insert mode shifts up to the row's last cell.
  Editor i(W, H);
  i.ctx.page->At(W - 2, 5) = Cell{'m', 0x07};
  i.Put(W - 2, 5);
  i.host.InsertKey().Type("n");
  i.RunLoop();
  EXPECT_EQ(i.ctx.page->At(W - 2, 5).character, 'n');
  EXPECT_EQ(i.ctx.page->At(W - 1, 5).character, 'm');
}

TEST(WidePage, ABlockAtTheViewsBottomRightCornerReachesThePagesLastCell) {
  constexpr int W = 300, H = 500;
  Editor e(W, H);
  e.host.Extended(kScanCtrlEnd).Extended(kScanEnd).Extended(kScanUp);  // row H - 1, column W
  // Mark from there a cell left and one down (the corner may take the row above the prompt).
  e.host.Extended(kScanAltB).Extended(kScanDown).Char(13).Type("f").Type("#");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(W, H).character, '#');
  EXPECT_EQ(e.ctx.page->At(W, H - 1).character, '#');
  EXPECT_EQ(e.ctx.page->At(W - 1, H).character, ' ');
  EXPECT_EQ(e.ctx.state.leftColumn, W - 80 + 1);

  // Copied to the left edge of the page: the view scrolls as the block goes past the window.
  Editor c(W, 30);
  c.ctx.page->At(W, 3) = Cell{'K', 0x2F};
  c.Put(W, 3);
  c.host.Extended(kScanAltB).Char(13).Type("c");
  for (int i = 0; i < W - 1; ++i) c.host.Extended(kScanLeft);
  c.host.Char(13);
  c.RunLoop();
  EXPECT_EQ(c.ctx.page->At(1, 3), (Cell{'K', 0x2F}));
  EXPECT_EQ(c.ctx.page->At(W, 3), (Cell{'K', 0x2F}));
  EXPECT_EQ(c.ctx.state.leftColumn, 1);
  EXPECT_EQ(c.ctx.state.cursorColumn, 1);
}

TEST(WidePage, ClearSwitchAndTheSidePaneWorkAtThePagesSize) {
  Editor e(200, 900);
  e.ctx.config.confirmToClearPage = 0;
  e.ctx.page->At(200, 900) = Cell{'z', 0x07};
  e.Put(200, 900);
  e.host.Extended(kScanAltN).Type("2").Char(13);  // to page 2, a blank 80 x 400
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->Width(), 80);
  EXPECT_EQ(e.ctx.page->Rows(), 400);
  // The cursor past the smaller page's end comes onto its last cell, where typing goes.
  EXPECT_EQ(e.ctx.state.cursorColumn, 80);
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 400);
  EXPECT_EQ(e.ctx.state.leftColumn, 1);
  e.host.Type("x");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(80, 400).character, 'x');
  EXPECT_EQ(e.ScreenText(e.ctx.state.cursorRow, 80, 1), "x");
  e.host.Extended(kScanAltN).Type("1").Char(13);
  e.RunLoop();
  ASSERT_EQ(e.ctx.page->Width(), 200);
  ASSERT_EQ(e.ctx.page->Rows(), 900);
  EXPECT_EQ(e.ctx.page->At(200, 900).character, 'z');
  e.host.Extended(kScanAltC);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->Width(), 200);  // a clear keeps the size
  EXPECT_EQ(e.ctx.page->At(200, 900), kBlankCell);

  // In 132 columns a wide page takes the whole row; page 2 of 80 columns has its pane beside.
  Editor m(200, 100);
  for (int column = 1; column <= 200; ++column) m.ctx.page->At(column, 1) = Cell{uint8_t(column), 0x07};
  m.host.Extended(kScanAltM).Extended(kScanAltM);
  m.RunLoop();
  ASSERT_EQ(m.pc.vga.columns, 132);
  EXPECT_EQ(m.pc.vga.CellAt(132, 1).character, 132);
  EXPECT_EQ(m.pc.vga.CellAt(82, 1).character, 82);
  m.host.Extended(kScanAltN).Type("2").Char(13);
  m.RunLoop();
  EXPECT_EQ(m.pc.vga.CellAt(82, 1), kBlankCell);  // page 2's blank file in the pane
  EXPECT_EQ(m.pc.vga.CellAt(132, 1), kBlankCell);
  // Back on the wide page, the arrows move the cursor even with Scroll Lock on.
  m.host.Extended(kScanAltN).Type("1").Char(13).ToggleScroll().Extended(kScanRight);
  m.RunLoop();
  EXPECT_EQ(m.ctx.state.cursorColumn, 2);
  EXPECT_EQ(m.pc.vga.CellAt(132, 1).character, 132);
}

TEST(WidePage, PageFilesOfEitherFormRead) {
  Editor e(80, 400);
  // Today's form: 401 records of 160 bytes, no header.
  PageBuffer old;
  old.At(80, 400) = Cell{'o', 0x1E};
  WritePageRecords(e.ctx, PageFileName(3), old);
  EXPECT_EQ(std::filesystem::file_size(e.directory.path() / "KOLBRIX.PG3"), 64160u);
  // Another size: the header, then the cells.
  PageBuffer wide(333, 1234);
  wide.At(333, 1234) = Cell{'w', 0x2F};
  wide.At(1, 0) = Cell{'s', 0x07};
  WritePageRecords(e.ctx, PageFileName(4), wide);
  EXPECT_EQ(std::filesystem::file_size(e.directory.path() / "KOLBRIX.PG4"),
            16u + 333u * 2 + 333u * 1234u * 2);

  PageBuffer read;
  ReadPageRecords(e.ctx, PageFileName(4), read);
  EXPECT_EQ(read.Width(), 333);
  EXPECT_EQ(read.Rows(), 1234);
  EXPECT_EQ(read.At(333, 1234), (Cell{'w', 0x2F}));
  EXPECT_EQ(read.At(1, 0), (Cell{'s', 0x07}));
  ReadPageRecords(e.ctx, PageFileName(3), read);
  EXPECT_EQ(read.Width(), 80);
  EXPECT_EQ(read.Rows(), 400);
  EXPECT_EQ(read.At(80, 400), (Cell{'o', 0x1E}));

  // A header that does not fit its file, or a file of any other length than today's form, is
  // not read.
  std::vector<uint8_t> made;
  const std::span<const uint8_t> written = PageFileBytes(wide, made);
  std::vector<uint8_t> bytes(written.begin(), written.end() - 1);
  PageBuffer untouched(5, 5);
  EXPECT_FALSE(DecodePageFile(bytes, untouched));
  EXPECT_FALSE(DecodePageFile(std::vector<uint8_t>(64159), untouched));
  EXPECT_FALSE(DecodePageFile(std::vector<uint8_t>(64161), untouched));
  EXPECT_EQ(untouched.Width(), 5);
}

}  // namespace
}  // namespace kolbrix
