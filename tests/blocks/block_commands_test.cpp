#include <gtest/gtest.h>

#include "block_test_support.h"
#include "blocks/block_context.h"
#include "blocks/pan.h"
#include "core/char_sets.h"
#include "ui/screen.h"

namespace kolbrix {
namespace {

// The fixture, the scan codes and the keys of block_test_support.h; its presses of Enter and
// Tab, not the program's key codes of those names.
using namespace testing;
using testing::kEnter;
using testing::kTab;

KeyPair F(int n) { return KeyPair{0, uint8_t(kScanF1 + n - 1)}; }

// Runs a block command on the w x h block at (column, row) of a patterned page.
struct Command {
  BlockEditor e;
  std::unique_ptr<PageBuffer> before;
  // Paced keys come a little apart, as a person types them: Pan discards keys typed ahead
  // while it draws.
  Command(int column, int row, int w, int h, char letter, const std::vector<KeyPair>& keys,
          void (*prepare)(BlockEditor&) = nullptr, bool paced = false) {
    e.PaintPattern();
    if (prepare) prepare(e);
    before = e.Snapshot();
    e.CursorAt(column, row);
    e.Mark(w - 1, h - 1).Char(uint8_t(letter));
    for (KeyPair k : keys) {
      if (paced) e.host.WaitRetraces(2);
      e.host.Press(k);
    }
    e.RunLoop();
  }
  // The page expected when only the cells for which change gives a value differ.
  template <typename F>
  std::unique_ptr<PageBuffer> Expect(F change) const {
    auto expected = std::make_unique<PageBuffer>(*before);
    for (int r = 1; r <= 400; ++r)
      for (int c = 1; c <= 80; ++c) change(c, r, expected->At(c, r));
    return expected;
  }
};

bool Inside(int c, int r, int x1, int y1, int w, int h) {
  return c >= x1 && c < x1 + w && r >= y1 && r < y1 + h;
}

TEST(Erase, BlanksOnlyTheBlock) {
  Command run(7, 3, 3, 2, 'e', {});
  EXPECT_TRUE(SamePage(*run.Expect([](int c, int r, Cell& cell) {
    if (Inside(c, r, 7, 3, 3, 2)) cell = kBlankCell;
  }), *run.e.ctx.page));
  EXPECT_FALSE(run.e.pc.vga.CursorHidden());
}

TEST(Fill, CharactersAndCancels) {
  const uint8_t set6First = kCharSets[5][0];
  struct Case {
    const char* name;
    std::vector<KeyPair> keys;
    int filledWith;  // -1: nothing filled
    int charSet;
  };
  const std::vector<Case> cases = {
      {"a typed character", {Ch('#')}, '#', 1},
      {"F1 gives the set's first character", {F(1)}, 0xDA, 1},
      {"F10", {F(10)}, 0xC2, 1},
      {"Alt-F6 changes the set and waits for another key", {KeyPair{0, kScanAltF6}, F(1)}, set6First, 6},
      {"Ctrl-F5 makes set 15 current", {KeyPair{0, kScanCtrlF5}, F(10)}, 0x9A, 15},
      {"Esc cancels", {kEsc}, -1, 1},
      {"Enter cancels", {kEnter}, -1, 1},
      {"an arrow gives character 0 and cancels", {kDown}, -1, 1},
  };
  for (const Case& c : cases) {
    Command run(5, 4, 4, 3, 'f', c.keys, [](BlockEditor& e) {
      e.ctx.state.foreground = 14, e.ctx.state.background = 1;
    });
    EXPECT_TRUE(SamePage(*run.Expect([&](int col, int r, Cell& cell) {
      if (c.filledWith >= 0 && Inside(col, r, 5, 4, 4, 3)) cell = Cell{uint8_t(c.filledWith), 0x1E};
    }), *run.e.ctx.page)) << c.name;
    EXPECT_EQ(run.e.ctx.state.charSet, c.charSet) << c.name;
    // Filled or not, the cursor ends on the block's top-left cell.
    EXPECT_EQ(run.e.ctx.state.cursorColumn, 5) << c.name;
    EXPECT_EQ(run.e.ctx.state.cursorRow, 4) << c.name;
  }
}

TEST(Fill, PromptAndTheSetShownWhileWaiting) {
  BlockEditor e;
  e.CursorAt(2, 2);
  e.Mark(0, 0).Char('F').Extended(kScanAltF2);
  e.RunLoop();  // still waiting for the character
  EXPECT_EQ(e.ScreenText(24, 1, 35), "Fill Area - Enter character to use ");
  EXPECT_EQ(e.ctx.state.charSet, 2);
  EXPECT_EQ(e.ScreenText(25, 37, 5), std::string(CharSetCaption(2)).substr(0, 5));
}

// Grey on black cells in a block of mixed colours.
void MixedColours(BlockEditor& e) {
  for (int r = 3; r <= 5; ++r)
    for (int c = 10; c <= 14; ++c)
      e.ctx.page->At(c, r).attribute = (c + r) % 2 ? 0x07 : 0x4E;
  e.ctx.page->At(9, 3).attribute = 0x07;  // outside the block
  e.ctx.page->At(12, 4).character = ' ';
  e.ctx.page->At(13, 5) = Cell{' ', 0x1C};
  e.ctx.page->At(14, 5).attribute = 0x17;  // the foreground sought on another background
  e.ctx.page->At(10, 4).attribute = 0x0E;  // and the other way round
  e.ctx.page->At(15, 5) = Cell{' ', 0x07};  // outside the block
  e.ctx.state.foreground = 15, e.ctx.state.background = 2;
}

TEST(Replace, ColoursAndCharacters) {
  struct Case {
    const char* name;
    std::vector<KeyPair> keys;
    int fromAttribute;  // -1: no colour change
    int fromCharacter, toCharacter;  // -1: no character change
  };
  const auto number = [](const char* digits, std::vector<KeyPair> keys) {
    for (const char* d = digits; *d; ++d) keys.push_back(Ch(*d));
    keys.push_back(kEnter);
    return keys;
  };
  const std::vector<Case> cases = {
      {"A, 7 and 0", number("0", number("7", {Ch('A')})), 0x07, -1, -1},
      {"a, 14 and 4", number("4", number("14", {Ch('a')})), 0x4E, -1, -1},
      {"F7 and F9 are no letters", {F(7), F(9), kEnter}, -1, -1, -1},
      {"a colour above 15 matches nothing", number("0", number("16", {Ch('A')})), -1, -1, -1},
      {"an empty foreground ends it", {Ch('A'), kEnter}, -1, -1, -1},
      {"Esc at the background ends it", {Ch('A'), Ch('7'), kEnter, kEsc}, -1, -1, -1},
      {"C, blank to light shade", {Ch('C'), Ch(' '), KeyPair{0xB0, 0}}, -1, ' ', 0xB0},
      {"c, F-keys give the set's characters", {Ch('c'), Ch(' '), F(1)}, -1, ' ', 0xDA},
      {"Enter and Esc at the menu change nothing", {Ch('x'), kDown, kEnter}, -1, -1, -1},
      {"Esc at the menu", {kEsc}, -1, -1, -1},
  };
  for (const Case& c : cases) {
    Command run(10, 3, 5, 3, 'r', c.keys, MixedColours);
    EXPECT_TRUE(SamePage(*run.Expect([&](int col, int r, Cell& cell) {
      if (!Inside(col, r, 10, 3, 5, 3)) return;
      if (cell.attribute == c.fromAttribute) cell.attribute = 0x2F;
      if (cell.character == c.fromCharacter) cell.character = uint8_t(c.toCharacter);
    }), *run.e.ctx.page)) << c.name;
    EXPECT_FALSE(run.e.pc.vga.CursorHidden()) << c.name;
  }
}

TEST(Replace, CharacterPromptsTakeEnterAndEscAsCharacters) {
  Command run(10, 3, 5, 3, 'r', {Ch('c'), kEsc, kEnter}, [](BlockEditor& e) {
    e.ctx.page->At(11, 4).character = 27;
    e.ctx.page->At(8, 4).character = 27;
  });
  EXPECT_EQ(run.e.ctx.page->At(11, 4).character, 13);
  EXPECT_EQ(run.e.ctx.page->At(8, 4).character, 27);
}

TEST(Replace, Prompts) {
  BlockEditor e;
  e.Mark(0, 0).Char('R');
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(24, 1, 37), "Replace :  [A]ttribute  [C]haracter  ");
  BlockEditor f;
  f.Mark(0, 0).Char('R').Char('A').Type("12").Char(13);
  f.RunLoop();
  EXPECT_EQ(f.ScreenText(24, 1, 41), "Enter Background to Change (0-15) :      ");
  BlockEditor g;
  g.Mark(0, 0).Char('R').Char('C').Char('x');
  g.RunLoop();
  EXPECT_EQ(g.ScreenText(24, 1, 37), "Enter Character to Replace it With : ");
}

// The frame an outline should leave on a w x h block at (x1, y1): each cell is the style's
// character for its place, in the current colour; the inside keeps what it held.
struct Frame {
  uint8_t tl, tr, bl, br, top, bottom, side;
};

TEST(Outline, StylesAndSizes) {
  const Frame single{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3};
  const Frame blocks{0xDC, 0xDC, 0xDF, 0xDF, 0xDC, 0xDF, 0xDB};
  struct Case {
    const char* name;
    int w, h;
    std::vector<KeyPair> keys;
    bool drawn;
    Frame frame;
  };
  const std::vector<Case> cases = {
      {"Single", 4, 3, {Ch('s')}, true, single},
      {"Enter draws Single", 4, 3, {kEnter}, true, single},
      {"Double", 4, 4, {Ch('D')}, true, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA}},
      {"Tall", 3, 3, {Ch('t')}, true, {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3}},
      {"Wide", 6, 5, {Ch('W')}, true, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA}},
      {"Blocks on 5 x 3", 5, 3, {Ch('b')}, true, blocks},
      {"2 x 2 gets only the corners", 2, 2, {Ch('S')}, true, single},
      {"other keys are ignored until a style", 4, 3, {Ch('q'), kDown, F(1), Ch('B')}, true, blocks},
      {"Esc leaves the page", 4, 3, {Ch('q'), kEsc}, false, single},
      // The key that takes the message away is not typed into the page.
      {"one column wide draws nothing", 1, 5, {Ch('x')}, false, single},
      {"one row high draws nothing", 6, 1, {Ch('x')}, false, single},
      {"one cell draws nothing", 1, 1, {Ch('x')}, false, single},
  };
  for (const Case& c : cases) {
    Command run(20, 5, c.w, c.h, 'o', c.keys, [](BlockEditor& e) {
      e.ctx.state.foreground = 11, e.ctx.state.background = 5;
    });
    const Frame& f = c.frame;
    EXPECT_TRUE(SamePage(*run.Expect([&](int col, int r, Cell& cell) {
      if (!c.drawn || !Inside(col, r, 20, 5, c.w, c.h)) return;
      const bool top = r == 5, bottom = r == 5 + c.h - 1, left = col == 20, right = col == 20 + c.w - 1;
      uint8_t ch;
      if (top && left) ch = f.tl;
      else if (top && right) ch = f.tr;
      else if (bottom && left) ch = f.bl;
      else if (bottom && right) ch = f.br;
      else if (top) ch = f.top;
      else if (bottom) ch = f.bottom;
      else if (left || right) ch = f.side;
      else return;
      cell = Cell{ch, 0x5B};
    }), *run.e.ctx.page)) << c.name;
    EXPECT_FALSE(run.e.pc.vga.CursorHidden()) << c.name;
  }
}

TEST(Outline, ABlockTooNarrowForAFrameSaysSoUntilAKey) {
  const struct {
    int w, h;
    const char* message;
  } cases[] = {
      {1, 5, "Outline needs a block at least 2 wide - press a key"},
      {6, 1, "Outline needs a block at least 2 high - press a key"},
      {1, 1, "Outline needs a block at least 2 wide and 2 high - press a key"},
  };
  for (const auto& c : cases) {
    Command run(20, 5, c.w, c.h, 'o', {});  // still waiting for the key
    EXPECT_EQ(run.e.ScreenText(24, 1, int(std::string(c.message).size()) + 1),
              std::string(c.message) + " ");
  }
}

TEST(Outline, BlocksOnFiveByThreeLiterally) {
  Command run(1, 1, 5, 3, 'o', {Ch('B')});
  EXPECT_EQ(run.e.PageText(1, 1, 5), std::string(5, '\xDC'));
  EXPECT_EQ(run.e.PageText(3, 1, 5), std::string(5, '\xDF'));
  EXPECT_EQ(run.e.ctx.page->At(1, 2).character, 0xDB);
  EXPECT_EQ(run.e.ctx.page->At(5, 2).character, 0xDB);
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(run.e.ctx.page->At(c, 2), PatternCell(c, 2));
}

// The block's cells after rotating it by (right, down) with wrap-around.
std::unique_ptr<PageBuffer> Rotated(const Command& run, int x1, int y1, int w, int h, int right,
                                    int down) {
  return run.Expect([&](int c, int r, Cell& cell) {
    if (!Inside(c, r, x1, y1, w, h)) return;
    const int sc = x1 + (((c - x1 - right) % w) + w) % w;
    const int sr = y1 + (((r - y1 - down) % h) + h) % h;
    cell = run.before->At(sc, sr);
  });
}

TEST(Pan, RotatesWithWrapAround) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<KeyPair> keys;
    int right, down;  // net rotation written back; Esc writes nothing
    bool written;
  };
  const std::vector<KeyPair> fourRight(4, kRight);
  std::vector<KeyPair> fullTurn(4, kRight);
  fullTurn.push_back(kEnter);
  const std::vector<Case> cases = {
      {"Right", 4, 3, {kRight, kEnter}, 1, 0, true},
      {"Left", 4, 3, {kLeft, kEnter}, -1, 0, true},
      {"Up", 4, 3, {kUp, kEnter}, 0, -1, true},
      {"Down twice", 4, 3, {kDown, kDown, kEnter}, 0, 2, true},
      {"Right w times comes back", 4, 3, fullTurn, 0, 0, true},
      {"letters and other keys do nothing", 4, 3, {Ch('K'), Ch('M'), Ch('H'), Ch('P'), F(1), kEnter},
       0, 0, true},
      {"Up on one row changes nothing", 5, 1, {kUp, kDown, kEnter}, 0, 0, true},
      {"Left on one column changes nothing", 1, 4, {kLeft, kRight, kEnter}, 0, 0, true},
      {"Esc leaves the page", 4, 3, {kRight, kDown, kEsc}, 0, 0, false},
  };
  for (const Case& c : cases) {
    Command run(30, 10, c.w, c.h, 'p', c.keys, nullptr, true);
    const auto expected = c.written ? Rotated(run, 30, 10, c.w, c.h, c.right, c.down)
                                    : std::make_unique<PageBuffer>(*run.before);
    EXPECT_TRUE(SamePage(*expected, *run.e.ctx.page)) << c.name;
    EXPECT_FALSE(run.e.pc.vga.CursorHidden()) << c.name;
  }
}

TEST(Pan, ShowsTheRotationOnScreenWhileWatching) {
  BlockEditor e;
  e.PaintPattern();
  e.CursorAt(30, 10);
  e.Mark(3, 2).Char('p').WaitRetraces(2).Extended(kScanRight);
  e.RunLoop();  // still panning
  EXPECT_EQ(e.pc.vga.CellAt(30, 10), PatternCell(33, 10));
  EXPECT_EQ(e.pc.vga.CellAt(31, 12), PatternCell(30, 12));
  EXPECT_EQ(e.ScreenAttribute(34, 10), PatternCell(34, 10).attribute);
  EXPECT_EQ(e.ctx.page->At(30, 10), PatternCell(30, 10));
  EXPECT_EQ(e.ScreenText(24, 1, 80), std::string(80, ' '));
}

TEST(Pan, RotationsKeepCellsOutsideTheBlock) {
  BlockContext block;
  block.w = 3, block.h = 2;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) block.buffer.At(c, r) = Cell{uint8_t('a' + 4 * (r - 1) + c - 1), 7};
  RotateRows(block, +1);
  RotateColumns(block, -1);
  EXPECT_EQ(block.buffer.At(1, 1).character, 'f');
  EXPECT_EQ(block.buffer.At(3, 1).character, 'e');
  EXPECT_EQ(block.buffer.At(1, 2).character, 'b');
  EXPECT_EQ(block.buffer.At(4, 1).character, 'd');
  EXPECT_EQ(block.buffer.At(1, 3).character, 'i');
}

}  // namespace
}  // namespace kolbrix
