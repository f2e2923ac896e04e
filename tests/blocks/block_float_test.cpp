#include <gtest/gtest.h>

#include "block_test_support.h"
#include "blocks/block_context.h"
#include "blocks/block_float.h"
#include "blocks/flips.h"
#include "support/clicks.h"
#include "support/file_contents.h"
#include "ui/screen.h"

namespace kolbrix {
namespace {

// The fixture, the scan codes and the keys of block_test_support.h.
using namespace testing;

// The page a carry should leave: the source blanked for Move, then the block (already flipped
// by the caller when the keys flip it) placed with its top-left cell at page cell (column, row).
std::unique_ptr<PageBuffer> Carried(const PageBuffer& before, int x1, int row1, int w, int h,
                                    bool move, const std::vector<Cell>& block, int column,
                                    int row) {
  auto expected = std::make_unique<PageBuffer>(before);
  if (move)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) expected->At(x1 + c, row1 + r) = kBlankCell;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) expected->At(column + c, row + r) = block[std::size_t(r * w + c)];
  return expected;
}

// The page with the cells of a w x h block put at page cell (column, row).
std::unique_ptr<PageBuffer> Placed(const PageBuffer& before, const std::vector<Cell>& block, int w,
                                   int h, int column, int row) {
  auto expected = std::make_unique<PageBuffer>(before);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) expected->At(column + c, row + r) = block[std::size_t(r * w + c)];
  return expected;
}

std::vector<Cell> Cut(const PageBuffer& page, int x1, int row1, int w, int h) {
  std::vector<Cell> cells;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) cells.push_back(page.At(x1 + c, row1 + r));
  return cells;
}

std::vector<Cell> Mirrored(std::vector<Cell> cells, int w, int h, bool across, bool down) {
  std::vector<Cell> out(cells.size());
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      out[std::size_t(r * w + c)] = cells[std::size_t((down ? h - 1 - r : r) * w + (across ? w - 1 - c : c))];
  return out;
}

TEST(CopyAndMove, MainPaths) {
  struct Case {
    const char* name;
    char command;
    std::vector<KeyPair> keys;  // after the command letter, ending in Enter or Esc
    bool placed;                // Enter: at the anchor moved by (dx, dy); Esc: cancelled
    int dx, dy;
    bool across, down;  // flips made while floating
  };
  const std::vector<Case> cases = {
      {"Copy, Enter in place", 'c', {Ch(13)}, true, 0, 0, false, false},
      {"Move, Enter in place", 'm', {Ch(13)}, true, 0, 0, false, false},
      {"Copy, Esc", 'c', {kRight, kDown, Ch(27)}, false, 0, 0, false, false},
      {"Move, Esc", 'M', {kRight, kDown, Ch(27)}, false, 0, 0, false, false},
      {"Copy right and down", 'C', {kRight, kRight, kRight, kDown, kDown, Ch(13)}, true, 3, 2,
       false, false},
      {"Move left and up, overlapping", 'm', {kLeft, kUp, Ch(13)}, true, -1, -1, false, false},
      {"Copy flipped across", 'c', {Ch('x'), kRight, kRight, kRight, kRight, Ch(13)}, true, 4, 0,
       true, false},
      {"Copy flipped down", 'c', {kDown, kDown, kDown, Ch('Y'), Ch(13)}, true, 0, 3, false, true},
      {"Move flipped both ways, then Esc puts it back flipped", 'm',
       {Ch('X'), Ch('y'), kRight, Ch(27)}, false, 0, 0, true, true},
      {"flipping twice undoes it", 'c', {Ch('x'), Ch('x'), kRight, Ch(13)}, true, 1, 0, false,
       false},
      {"ordinary H, P, K, M do not move the block", 'c', {Ch('M'), Ch('P'), Ch('k'), Ch(13)},
       true, 0, 0, false, false},
      {"other keys do nothing", 'c', {Ch('q'), KeyPair{0, kScanF1}, Ch(13)}, true, 0, 0, false, false},
  };
  constexpr int kX1 = 20, kY1 = 6, kW = 4, kH = 3;
  for (const Case& c : cases) {
    BlockEditor e;
    e.PaintPattern();
    const auto before = e.Snapshot();
    e.CursorAt(kX1, kY1);
    e.Mark(kW - 1, kH - 1).Char(uint8_t(c.command));
    for (KeyPair k : c.keys) e.host.Press(k);
    e.RunLoop();
    const bool move = c.command == 'm' || c.command == 'M';
    const auto block = Mirrored(Cut(*before, kX1, kY1, kW, kH), kW, kH, c.across, c.down);
    std::unique_ptr<PageBuffer> expected;
    if (c.placed) {
      expected = Carried(*before, kX1, kY1, kW, kH, move, block, kX1 + c.dx, kY1 + c.dy);
    } else if (move) {
      expected = Carried(*before, kX1, kY1, kW, kH, true, block, kX1, kY1);
    } else {
      expected = std::make_unique<PageBuffer>(*before);
    }
    EXPECT_TRUE(SamePage(*expected, *e.ctx.page)) << c.name;
    if (c.placed) {
      EXPECT_EQ(e.ctx.state.cursorColumn, kX1 + c.dx) << c.name;
      EXPECT_EQ(e.ctx.state.cursorRow, kY1 + c.dy) << c.name;
    }
    EXPECT_EQ(e.ctx.state.topRow, 1) << c.name;
    EXPECT_FALSE(e.pc.vga.CursorHidden()) << c.name;
  }
}

TEST(CopyAndMove, TheFloatingBlockIsDrawnOverTheViewNotThePage) {
  BlockEditor e;
  e.PaintPattern();
  const auto before = e.Snapshot();
  e.CursorAt(12, 7);
  e.Mark(1, 1).Char('c').Extended(kScanRight).Extended(kScanDown);
  e.RunLoop();  // the script runs out while the block floats
  EXPECT_TRUE(SamePage(*before, *e.ctx.page));
  EXPECT_EQ(e.pc.vga.CellAt(13, 8), PatternCell(12, 7));
  EXPECT_EQ(e.pc.vga.CellAt(14, 9), PatternCell(13, 8));
  EXPECT_EQ(e.pc.vga.CellAt(12, 7), PatternCell(12, 7));  // the view around it is the page
  EXPECT_EQ(e.ScreenText(24, 1, 18), "Copying Commands: ");
  EXPECT_EQ(e.ScreenText(25, 1, 9), "<13, 08> ");
  EXPECT_EQ(e.ScreenAttribute(2, 25), 0x03);
  EXPECT_EQ(e.ScreenAttribute(4, 25), 0x08);
}

TEST(CopyAndMove, PositionFieldShowsPageRowsFrom100) {
  BlockEditor e;
  e.ctx.state.topRow = 95;
  e.CursorAt(3, 6);
  e.Mark(0, 0).Char('m');
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(25, 1, 9), "<03, 100>");
  EXPECT_EQ(e.ScreenText(24, 1, 17), "Moving Commands: ");
}

TEST(CopyAndMove, ThePromptsSayWhichFlipsMirrorGlyphs) {
  for (const char command : {'c', 'm'}) {
    BlockEditor e;
    e.Mark(1, 1).Char(uint8_t(command));
    e.RunLoop();
    const std::string prompt = e.ScreenText(24);
    EXPECT_NE(prompt.find("[X/Y]Flip [W/V]Mirror glyphs [S]Stamp [E]Page [ENTER]Place"),
              std::string::npos)
        << prompt;
  }
}

TEST(CopyAndMove, StampsStayAfterEsc) {
  for (char command : {'c', 'm'}) {
    BlockEditor e;
    e.PaintPattern();
    const auto before = e.Snapshot();
    e.CursorAt(10, 4);
    e.Mark(2, 1).Char(uint8_t(command));
    for (int i = 0; i < 5; ++i) e.host.Extended(kScanRight);
    e.host.Char('s').Char('S');  // twice at one place writes the same cells twice
    for (int i = 0; i < 2; ++i) e.host.Extended(kScanDown);
    e.host.Char('x').Char('s').Char(27);
    e.RunLoop();
    const auto block = Cut(*before, 10, 4, 3, 2);
    auto expected = Carried(*before, 10, 4, 3, 2, command == 'm', block, 15, 4);
    expected = Placed(*expected, Mirrored(block, 3, 2, true, false), 3, 2, 15, 6);
    // A cancelled Move puts the block back at the anchor as it is then: flipped.
    if (command == 'm') expected = Placed(*expected, Mirrored(block, 3, 2, true, false), 3, 2, 10, 4);
    EXPECT_TRUE(SamePage(*expected, *e.ctx.page)) << command;
  }
}

TEST(CopyAndMove, DownScrollsTheViewAtTheBottomAndEscBringsItBack) {
  for (bool esc : {false, true}) {
    for (char command : {'c', 'm'}) {
      BlockEditor e;
      e.PaintPattern();
      const auto before = e.Snapshot();
      e.CursorAt(5, 20);
      e.Mark(1, 1).Char(uint8_t(command));
      // Rows 20, 21 float down to 22, 23 (above the prompt row), then the view scrolls.
      for (int i = 0; i < 5; ++i) e.host.Extended(kScanDown);
      if (esc) e.host.Char(27);
      e.RunLoop();
      if (!esc) {  // still floating
        EXPECT_EQ(e.ctx.state.topRow, 4) << command;
        EXPECT_EQ(e.ScreenText(25, 1, 9), "<05, 25> ");
        EXPECT_EQ(e.pc.vga.CellAt(5, 22), PatternCell(5, 20));
        // Screen row 17 now shows page row 20: lifted by Move, kept by Copy.
        EXPECT_EQ(e.pc.vga.CellAt(5, 17), command == 'm' ? kBlankCell : PatternCell(5, 20));
      } else {
        EXPECT_EQ(e.ctx.state.topRow, 1) << command;
        EXPECT_TRUE(SamePage(*before, *e.ctx.page)) << command;
      }
    }
  }
}

TEST(CopyAndMove, ScrollingStopsAtTheEndsOfThePage) {
  BlockEditor e;
  e.PaintPattern();
  const auto before = e.Snapshot();
  e.CursorAt(5, 20);
  e.Mark(1, 1).Char('c');
  for (int i = 0; i < 420; ++i) e.host.Extended(kScanDown);
  e.host.Char(13);
  e.RunLoop();
  // The view stops at topRow 401 - R, so the lowest placing is page rows 398 and 399.
  EXPECT_EQ(e.ctx.state.topRow, 377);
  EXPECT_EQ(e.ctx.state.cursorRow, 22);
  EXPECT_TRUE(SamePage(*Placed(*before, Cut(*before, 5, 20, 2, 2), 2, 2, 5, 398),
                       *e.ctx.page));

  BlockEditor up;
  up.PaintPattern();
  const auto upBefore = up.Snapshot();
  up.ctx.state.topRow = 3;
  up.CursorAt(70, 2);
  up.Mark(0, 0).Char('c');
  for (int i = 0; i < 6; ++i) up.host.Extended(kScanUp);
  for (int i = 0; i < 20; ++i) up.host.Extended(kScanRight);
  up.host.Char(13);
  up.RunLoop();
  EXPECT_EQ(up.ctx.state.topRow, 1);
  EXPECT_EQ(up.ctx.state.cursorRow, 1);
  EXPECT_EQ(up.ctx.state.cursorColumn, 80);
  EXPECT_EQ(up.ctx.page->At(80, 1), upBefore->At(70, 4));
}

TEST(CopyAndMove, LeftAndRightKeepTheBlockInEightyColumns) {
  BlockEditor e;
  e.PaintPattern();
  e.CursorAt(2, 3);
  e.Mark(9, 0).Char('c');
  for (int i = 0; i < 4; ++i) e.host.Extended(kScanLeft);
  e.host.Char('s');
  for (int i = 0; i < 90; ++i) e.host.Extended(kScanRight);
  e.host.Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(1, 3), PatternCell(2, 3));
  EXPECT_EQ(e.ctx.page->At(80, 3), PatternCell(11, 3));
  EXPECT_EQ(e.ctx.page->At(71, 3), PatternCell(2, 3));
  EXPECT_EQ(e.ctx.state.cursorColumn, 71);
}

// The four flips on a 3 x 2 block holding all four half blocks, each with its own attribute.
TEST(Flips, HalfBlocksSwapOnlyWithWAndV) {
  const std::vector<Cell> picture = {
      {'a', 0x1A}, {0xDD, 0x2B}, {'c', 0x3C},  // row 1
      {0xDF, 0x4D}, {'e', 0x5E}, {0xDE, 0x6F},  // row 2
  };
  struct Case {
    char key;
    std::vector<Cell> result;
  };
  const std::vector<Case> cases = {
      {'X', {{'c', 0x3C}, {0xDD, 0x2B}, {'a', 0x1A}, {0xDE, 0x6F}, {'e', 0x5E}, {0xDF, 0x4D}}},
      {'W', {{'c', 0x3C}, {0xDE, 0x2B}, {'a', 0x1A}, {0xDD, 0x6F}, {'e', 0x5E}, {0xDF, 0x4D}}},
      {'Y', {{0xDF, 0x4D}, {'e', 0x5E}, {0xDE, 0x6F}, {'a', 0x1A}, {0xDD, 0x2B}, {'c', 0x3C}}},
      {'V', {{0xDC, 0x4D}, {'e', 0x5E}, {0xDE, 0x6F}, {'a', 0x1A}, {0xDD, 0x2B}, {'c', 0x3C}}},
  };
  for (const Case& c : cases) {
    BlockEditor e;
    e.PaintPattern();
    for (int i = 0; i < 6; ++i) e.ctx.page->At(30 + i % 3, 8 + i / 3) = picture[std::size_t(i)];
    const auto before = e.Snapshot();
    e.CursorAt(30, 8);
    e.Mark(2, 1).Char('c').Char(uint8_t(c.key)).Char(13);
    e.RunLoop();
    EXPECT_TRUE(SamePage(*Placed(*before, c.result, 3, 2, 30, 8), *e.ctx.page))
        << c.key;
  }
}

// W and V turn every glyph that has a mirror image, so a flipped box is still a box; X and Y
// move the cells and change no character.
TEST(Flips, WAndVTurnBoxesArrowsAndSlashes) {
  const std::vector<Cell> picture = {
      {0xDA, 0x1A}, {0xC4, 0x2B}, {0x10, 0x3C},  // ┌ ─ ►
      {0xC0, 0x4D}, {'/', 0x5E}, {0xDF, 0x6F},   // └ / ▀
  };
  struct Case {
    char key;
    std::vector<Cell> result;
  };
  const std::vector<Case> cases = {
      {'X', {{0x10, 0x3C}, {0xC4, 0x2B}, {0xDA, 0x1A}, {0xDF, 0x6F}, {'/', 0x5E}, {0xC0, 0x4D}}},
      {'W', {{0x11, 0x3C}, {0xC4, 0x2B}, {0xBF, 0x1A}, {0xDF, 0x6F}, {'\\', 0x5E}, {0xD9, 0x4D}}},
      {'Y', {{0xC0, 0x4D}, {'/', 0x5E}, {0xDF, 0x6F}, {0xDA, 0x1A}, {0xC4, 0x2B}, {0x10, 0x3C}}},
      {'V', {{0xDA, 0x4D}, {'\\', 0x5E}, {0xDC, 0x6F}, {0xC0, 0x1A}, {0xC4, 0x2B}, {0x10, 0x3C}}},
  };
  for (const Case& c : cases) {
    BlockEditor e;
    e.PaintPattern();
    for (int i = 0; i < 6; ++i) e.ctx.page->At(30 + i % 3, 8 + i / 3) = picture[std::size_t(i)];
    const auto before = e.Snapshot();
    e.CursorAt(30, 8);
    e.Mark(2, 1).Char('m').Char(uint8_t(c.key)).Char(13);
    e.RunLoop();
    EXPECT_TRUE(SamePage(*Placed(*before, c.result, 3, 2, 30, 8), *e.ctx.page)) << c.key;
  }
}

TEST(Flips, OneColumnOrOneRowChangesOnlyByTheSwap) {
  struct Case {
    char key;
    int right, down;
    std::vector<Cell> result;
  };
  const Cell dd{0xDD, 0x1E}, df{0xDF, 0x2E}, q{'q', 0x3E};
  const std::vector<Cell> column = {dd, df, q};  // a one-column block
  const std::vector<Cell> row = {dd, df, q};     // the same cells as a one-row block
  const std::vector<Case> cases = {
      {'X', 0, 2, column},
      {'W', 0, 2, {{0xDE, 0x1E}, df, q}},
      {'Y', 2, 0, row},
      {'V', 2, 0, {dd, {0xDC, 0x2E}, q}},
  };
  for (const Case& c : cases) {
    BlockEditor e;
    e.PaintPattern();
    for (int i = 0; i < 3; ++i)
      e.ctx.page->At(40 + (c.right ? i : 0), 10 + (c.down ? i : 0)) = column[std::size_t(i)];
    const auto before = e.Snapshot();
    e.CursorAt(40, 10);
    e.Mark(c.right, c.down).Char('m').Char(uint8_t(c.key)).Char(13);
    e.RunLoop();
    auto expected = std::make_unique<PageBuffer>(*before);
    for (int i = 0; i < 3; ++i)
      expected->At(40 + (c.right ? i : 0), 10 + (c.down ? i : 0)) = c.result[std::size_t(i)];
    EXPECT_TRUE(SamePage(*expected, *e.ctx.page)) << c.key;
  }
}

TEST(Flips, AcrossAFullWidthBlockMovesAttributesWithCharacters) {
  BlockEditor e;
  e.PaintPattern();
  const auto before = e.Snapshot();
  e.CursorAt(1, 2);
  e.host.Extended(kScanAltB);
  for (int i = 0; i < 16; ++i) e.host.Char(9);
  e.host.Extended(kScanDown).Char(13).Char('c').Char('x').Char(13);
  e.RunLoop();
  EXPECT_TRUE(SamePage(*Placed(*before, Mirrored(Cut(*before, 1, 2, 80, 2), 80, 2, true, false), 80, 2, 1, 2),
                       *e.ctx.page));
}

TEST(Flips, TheFlipBufferIsOnlyUsedWithinTheBlock) {
  BlockContext block;
  block.w = 2, block.h = 2;
  block.buffer.At(1, 1) = {'a', 1}, block.buffer.At(2, 1) = {'b', 2};
  block.buffer.At(1, 2) = {'c', 3}, block.buffer.At(2, 2) = {'d', 4};
  block.buffer.At(3, 1) = {'z', 9};
  FlipHorizontal(block);
  FlipVertical(block);
  EXPECT_EQ(block.buffer.At(1, 1), (Cell{'d', 4}));
  EXPECT_EQ(block.buffer.At(2, 2), (Cell{'a', 1}));
  EXPECT_EQ(block.buffer.At(3, 1), (Cell{'z', 9}));
  EXPECT_EQ(block.flipBuffer.At(3, 1), (Cell{0, 0}));
}

// Page file k holds row r of its page at byte 160 r.
Cell PageFileCell(const BlockEditor& e, int page, int column, int row) {
  const std::vector<uint8_t> bytes =
      testing::ReadBytes(e.directory.path() / ("KOLBRIX.PG" + std::to_string(page)));
  const std::size_t at = std::size_t(row) * 160 + std::size_t(column - 1) * 2;
  if (bytes.size() < at + 2) return Cell{0, 0};
  return Cell{bytes[at], bytes[at + 1]};
}

TEST(CopyAndMove, ECarriesTheBlockToAnotherPage) {
  struct Case {
    char command;
    char end;  // Enter places, Esc cancels
  };
  for (const Case c : {Case{'c', 13}, Case{'m', 13}, Case{'m', 27}, Case{'c', 27}}) {
    BlockEditor e;
    e.PaintPattern(1, 30);
    const auto before = e.Snapshot();
    e.CursorAt(10, 5);
    e.Mark(2, 1).Char(uint8_t(c.command)).Char('e').Type("2").Char(13);
    e.host.Extended(kScanRight).Extended(kScanRight).Char(uint8_t(c.end));
    e.RunLoop();
    const std::string name = std::string(1, c.command) + (c.end == 13 ? " Enter" : " Esc");
    ASSERT_EQ(e.ctx.state.pageNumber, 2) << name;
    // The first page keeps the marked cells (Copy) or the blanked area (Move).
    for (int r = 5; r <= 6; ++r)
      for (int col = 10; col <= 12; ++col)
        EXPECT_EQ(PageFileCell(e, 1, col, r), c.command == 'm' ? kBlankCell : before->At(col, r))
            << name;
    EXPECT_EQ(PageFileCell(e, 1, 13, 5), before->At(13, 5)) << name;
    // The page now current gets the block where it is placed, or at the anchor for a cancelled
    // Move; a cancelled Copy leaves it blank.
    const int column = c.end == 13 ? 12 : 10;
    const bool lands = c.end == 13 || c.command == 'm';
    for (int r = 5; r <= 6; ++r)
      for (int col = column; col <= column + 2; ++col)
        EXPECT_EQ(e.ctx.page->At(col, r), lands ? before->At(col - column + 10, r) : kBlankCell)
            << name << " " << col << "," << r;
    EXPECT_EQ(e.ctx.page->At(column + 3, 5), kBlankCell) << name;
    EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:2") << name;
  }
}

TEST(CopyAndMove, StatusLineShowsThePageTheBlockFloatsOver) {
  BlockEditor e;
  e.PaintPattern(1, 30);
  e.CursorAt(10, 5);
  e.Mark(0, 0).Char('m').Char('e').Type("2").Char(13);
  e.RunLoop();  // still floating
  EXPECT_EQ(e.ScreenText(24, 1, 17), "Moving Commands: ");
  EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:2");
}

TEST(CopyAndMove, PageSwitchAbortedKeepsFloating) {
  for (bool place : {false, true}) {
    BlockEditor e;
    e.PaintPattern(1, 30);
    const auto before = e.Snapshot();
    e.CursorAt(10, 5);
    e.Mark(0, 0).Char('c').Char('E').Char(27).Extended(kScanRight);
    if (place) e.host.Char(13);
    e.RunLoop();
    EXPECT_EQ(e.ctx.state.pageNumber, 1);
    if (!place) {  // still floating, with the prompt back and the cursor hidden again
      EXPECT_EQ(e.ScreenText(24, 1, 18), "Copying Commands: ");
      EXPECT_TRUE(e.pc.vga.CursorHidden());
      EXPECT_EQ(e.pc.vga.CellAt(11, 5), before->At(10, 5));
    } else {
      EXPECT_EQ(e.ctx.page->At(11, 5), before->At(10, 5));
      EXPECT_EQ(e.ctx.page->At(10, 5), before->At(10, 5));
    }
  }
}

}  // namespace
}  // namespace kolbrix

namespace kolbrix {
namespace {

using namespace testing;

// A block of 4 x 3 at (20, 6) carried by the mouse: taken at its cell (21, 7), 1-based.
struct Dragging : BlockEditor {
  static constexpr int kX1 = 20, kY1 = 6, kW = 4, kH = 3;
  std::unique_ptr<PageBuffer> before;
  BlockContext block;
  int sourceRow;  // the page row of the block's first row

  explicit Dragging(uint16_t topRow = 1) : BlockEditor({"/Q"}), sourceRow(topRow + kY1 - 1) {
    PaintPattern();
    before = Snapshot();
    ctx.state.topRow = topRow;
    CursorAt(kX1, kY1);
    block = MakeBlockContext(ctx);
    block.x2 = kX1 + kW - 1, block.y2 = kY1 + kH - 1;
    block.Measure();
  }
  // The pointer at 1-based cells with the button down, a few retraces at each, then let go.
  void DragThrough(std::vector<std::pair<int, int>> cells, int retraces = 3) {
    host.WaitRetraces(1).MouseAt(kX1, kY1, 1).WaitRetraces(retraces);
    for (auto [column, row] : cells) host.MouseAt(column - 1, row - 1, 1).WaitRetraces(retraces);
    host.MouseAt(cells.back().first - 1, cells.back().second - 1, 0).WaitRetraces(3);
  }
  void Carry(bool move) {
    Run([&](Context& c) { move ? MoveBlock(c, block) : CopyBlock(c, block); });
  }
  std::unique_ptr<PageBuffer> PlacedAt(bool move, int column, int pageRow) const {
    return Carried(*before, kX1, sourceRow, kW, kH, move, Cut(*before, kX1, sourceRow, kW, kH),
                   column, pageRow);
  }
};

TEST(DragFloatingBlock, FollowsThePointerAndIsPlacedOnRelease) {
  const struct {
    const char* name;
    std::vector<KeyPair> keysFirst;
    std::vector<std::pair<int, int>> pointer;  // 1-based, after the press at (21, 7)
    int wantX, wantY;
  } cases[] = {
      {"right and down", {}, {{23, 7}, {26, 9}}, 25, 8},
      {"a press and release in place", {}, {{21, 7}}, 20, 6},
      {"up and left", {}, {{11, 4}}, 10, 3},
      {"past the left edge", {}, {{1, 7}}, 1, 6},
      {"past the right edge", {}, {{80, 7}}, 77, 6},
      {"down past the rows above the prompt", {}, {{21, 20}, {21, 23}}, 20, 21},
      {"after the keys moved it", {kRight, kRight, kDown}, {{22, 7}}, 23, 7},
  };
  for (const auto& c : cases) {
    for (bool move : {false, true}) {
      Dragging d;
      for (KeyPair k : c.keysFirst) d.host.Press(k);
      d.DragThrough(c.pointer);
      d.Carry(move);
      EXPECT_TRUE(SamePage(*d.PlacedAt(move, c.wantX, c.wantY), *d.ctx.page))
          << c.name << (move ? " (move)" : " (copy)");
      EXPECT_EQ(d.ctx.state.cursorColumn, c.wantX) << c.name;
      EXPECT_EQ(d.ctx.state.cursorRow, c.wantY) << c.name;
      EXPECT_EQ(d.ctx.state.topRow, 1) << c.name;
    }
  }
}

TEST(DragFloatingBlock, HeldAgainstTheTopOrBottomScrollsUntilTheEndOfThePage) {
  Dragging top(5);
  top.DragThrough({{21, 3}, {21, 1}}, 20);  // the block at row 1, then held there
  top.Carry(false);
  EXPECT_EQ(top.ctx.state.topRow, 1);
  EXPECT_TRUE(SamePage(*top.PlacedAt(false, 20, 1), *top.ctx.page));

  const int r = 24;
  Dragging bottom(uint16_t(401 - r - 5));
  bottom.DragThrough({{21, 25}}, 20);  // on the status line: the block at its lowest
  bottom.Carry(false);
  EXPECT_EQ(bottom.ctx.state.topRow, 401 - r);
  EXPECT_EQ(bottom.ctx.state.cursorRow, r - Dragging::kH);
  EXPECT_TRUE(SamePage(*bottom.PlacedAt(false, 20, 401 - r + r - Dragging::kH - 1),
                       *bottom.ctx.page));
}

TEST(DragFloatingBlock, AllByMouseFromTheEditingLoop) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  const auto before = e.Snapshot();
  // The editing loop's cursor is the mouse's cell: the pointer there and a click starts the
  // block, a press at the corner confirms it, a click on "[C]opy" copies, and the drag carries
  // it by (10, 5).
  e.host.WaitRetraces(2).MouseAt(20, 6).WaitRetraces(3);
  e.host.MouseAt(20, 6, 1).WaitRetraces(3).MouseAt(20, 6, 0).WaitRetraces(3);
  e.host.MouseAt(23, 8, 0).WaitRetraces(3).MouseAt(23, 8, 1).WaitRetraces(3);
  e.host.MouseAt(23, 8, 0).WaitRetraces(3);
  ClickAt(e.host, 27, 24);
  e.host.WaitRetraces(1).MouseAt(21, 7, 1).WaitRetraces(3).MouseAt(31, 12, 1).WaitRetraces(3);
  e.host.MouseAt(31, 12, 0).WaitRetraces(3);
  e.RunLoop();
  const auto expected = Carried(*before, 20, 6, 4, 3, false, Cut(*before, 20, 6, 4, 3), 30, 11);
  EXPECT_TRUE(SamePage(*expected, *e.ctx.page));
}

}  // namespace
}  // namespace kolbrix
