#include <gtest/gtest.h>

#include "draw/shapes.h"
#include "tools/tool_status.h"
#include "tools_test_support.h"

namespace kolbrix {
namespace {

using testing::ChooseTool;
using testing::ToolEditor;
using Rows = std::vector<std::string>;

TEST(ToolStatus, NamesTheToolWhatItPutsDownTheBrushAndTheMirror) {
  struct Case {
    ToolState tools;
    const char* text;
  };
  const auto with = [](Tool tool, auto change) {
    ToolState tools;
    tools.tool = tool;
    change(tools);
    return tools;
  };
  const auto same = [](ToolState&) {};
  const Case cases[] = {
      {with(Tool::kBrush, same), " Brush            Char \xDB  Size 1 No mirror"},
      {with(Tool::kHalfBlock, [](ToolState& t) { t.brushSize = 9, t.lowerPixel = true; }),
       " Half-block       Pixel \xDC Size 9 No mirror"},
      {with(Tool::kShade, [](ToolState& t) { t.shadeDown = true, t.mirror = MirrorMode::kBoth; }),
       " Shade down               Size 1 Mirror \x1D\x12"},
      {with(Tool::kColour, [](ToolState& t) { t.colourParts = ColourParts::kBackground; }),
       " Colour back              Size 1 No mirror"},
      {with(Tool::kRectangle, [](ToolState& t) { t.filled = true, t.character = 0xB1; }),
       " Rectangle filled Char \xB1         No mirror"},
      {with(Tool::kEllipse, [](ToolState& t) { t.inPixels = true, t.mirror = MirrorMode::kTopBottom; }),
       " Ellipse          Pixel \xDF        Mirror \x12 "},
      {with(Tool::kLine, [](ToolState& t) { t.mirror = MirrorMode::kLeftRight; }),
       " Line             Char \xDB         Mirror \x1D "},
      {with(Tool::kHalfBlock, [](ToolState& t) { t.colourChanged = true; }),
       " Half-block       A bright pixel went dark"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolStatusText(c.tools), c.text);
    EXPECT_EQ(ToolStatusText(c.tools).size(), 42u);
  }
}

TEST(ToolMenu, ALetterChoosesAToolAndEscOrAltTGoesBackToTyping) {
  struct Case {
    char letter;
    Tool tool;
    const char* field;  // the start of the status field
  };
  const Case cases[] = {
      {'b', Tool::kBrush, " Brush "},         {'H', Tool::kHalfBlock, " Half-block "},
      {'s', Tool::kShade, " Shade up "},      {'c', Tool::kColour, " Colour both "},
      {'l', Tool::kLine, " Line "},           {'r', Tool::kRectangle, " Rectangle "},
      {'e', Tool::kEllipse, " Ellipse "},     {'f', Tool::kFill, " Fill "},
  };
  for (const Case& c : cases) {
    ToolEditor e;
    ChooseTool(e.host, c.letter);
    e.RunLoop();
    EXPECT_EQ(e.ctx.tools.tool, c.tool) << c.letter;
    EXPECT_EQ(e.StatusField().substr(0, std::string(c.field).size()), c.field) << c.letter;
  }
  // Back to typing: the status line shows the function-key set again, and letters type.
  // Esc in the tool, or ALT-T twice (the menu, then ALT-T in it).
  for (const KeyPair back : {KeyPair{27, 0}, KeyPair{0, kScanAltT}}) {
    ToolEditor e;
    ChooseTool(e.host, 'L').Press(back);
    if (back.scan) e.host.Press(back);
    e.host.Type("ok");
    e.RunLoop();
    EXPECT_EQ(e.ctx.tools.tool, Tool::kTyping);
    EXPECT_EQ(e.StatusField(), e.ScreenText(25, 37, 42));
    EXPECT_EQ(e.StatusField().substr(0, 6), " 1:\xDA 2");
    EXPECT_EQ(e.PageText(1, 1, 2), "ok");
  }
  // From one tool to another through the menu; Esc in it is typing. A key the menu does not
  // know leaves it open.
  ToolEditor e;
  ChooseTool(e.host, 'L').Extended(kScanAltT).Char('x').Char('r');
  e.RunLoop();
  EXPECT_EQ(e.ctx.tools.tool, Tool::kRectangle);
  e.host.Extended(kScanAltT).Char(27).Type("a");
  e.RunLoop();
  EXPECT_EQ(e.ctx.tools.tool, Tool::kTyping);
  EXPECT_EQ(e.PageText(1, 1, 2), "a ");
}

TEST(ToolMenu, AClickOnAnEntryChoosesIt) {
  ToolEditor e(true);
  e.host.WaitRetraces(2).Extended(kScanAltT).WaitRetraces(2);
  // "[R]ectangle" on the prompt row, "[F]ill" on the row below it.
  e.host.MouseAt(62, 23, 1).WaitRetraces(2).MouseAt(62, 23, 0).WaitRetraces(3);
  e.RunLoop();
  EXPECT_EQ(e.ctx.tools.tool, Tool::kRectangle);
  ToolEditor f(true);
  f.host.WaitRetraces(2).Extended(kScanAltT).WaitRetraces(2);
  f.host.MouseAt(18, 24, 1).WaitRetraces(2).MouseAt(18, 24, 0).WaitRetraces(3);
  f.RunLoop();
  EXPECT_EQ(f.ctx.tools.tool, Tool::kFill);
  EXPECT_TRUE(f.PageBlank());  // the click chose; it did not fill
}

TEST(ToolKeys, HalfBlockPixelCursorAndSpaceAreOneRunToUndo) {
  ToolEditor e;
  e.ctx.state.foreground = 12;
  ChooseTool(e.host, 'h');
  e.host.Char(' ').Extended(kScanDown).Char(' ').Extended(kScanRight).Char(' ');
  e.host.Extended(kScanDown).Char(' ').Extended(kScanLeft).Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.PagePixels(1, 1, 3, 2), (Rows{"C00", "CC0", "CC0", "000"}));
  EXPECT_EQ(e.ctx.page->At(1, 1), (Cell{' ', 0xC7}));  // two pixels of one colour: its background
  EXPECT_EQ(e.ctx.page->At(2, 1), (Cell{kLowerHalf, 0x0C}));
  EXPECT_EQ(e.ctx.page->At(1, 2), (Cell{kUpperHalf, 0x0C}));
  EXPECT_EQ(e.StatusField().substr(0, 26), " Half-block       Pixel \xDF ");

  ToolEditor undone;
  ChooseTool(undone.host, 'h');
  undone.host.Char(' ').Extended(kScanDown).Char(' ').Extended(kScanRight).Char(' ');
  undone.host.Extended(kScanAltU);
  undone.RunLoop();
  EXPECT_TRUE(undone.PageBlank());
  EXPECT_EQ(undone.UndoSteps(), 0u);
}

TEST(ToolKeys, TheStatusLineSaysWhenAHalfBlockColourHadToChange) {
  ToolEditor e;
  e.pc.vga.SetBlink(true);  // attribute bit 7 blinks: a cell holds one bright colour at most
  e.ctx.page->At(1, 1) = {kUpperHalf, 0x09};
  e.ctx.state.foreground = 12;
  ChooseTool(e.host, 'h').Extended(kScanDown).Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.StatusField(), " Half-block       A bright pixel went dark");
  EXPECT_EQ(e.ctx.page->At(1, 1), (Cell{kLowerHalf, 0x1C}));  // the blue above went dark
  // The next stroke that keeps its colours takes the message away.
  e.ctx.state.foreground = 4;
  e.host.Extended(kScanRight).Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.StatusField().substr(18, 7), "Pixel \xDC");
}

TEST(ToolKeys, AShapeIsMarkedShownAndDrawnWithEnter) {
  ToolEditor shown;
  ChooseTool(shown.host, 'l').Extended(kScanRight).Extended(kScanDown).Char(' ');
  for (int i = 0; i < 5; ++i) shown.host.Extended(kScanRight);
  shown.host.Extended(kScanDown).Extended(kScanDown);
  shown.RunLoop();
  EXPECT_TRUE(shown.PageBlank());  // only shown until Enter
  const Rows line = {"........", ".##.....", "...##...", ".....##.", "........"};
  EXPECT_EQ(shown.ScreenCharacters(1, 1, 8, 5), line);

  ToolEditor drawn;
  drawn.ctx.state.foreground = 14;
  ChooseTool(drawn.host, 'l').Char('*').Extended(kScanRight).Extended(kScanDown).Char(' ');
  for (int i = 0; i < 5; ++i) drawn.host.Extended(kScanRight);
  drawn.host.Extended(kScanDown).Extended(kScanDown).Char(13);
  drawn.RunLoop();
  EXPECT_EQ(drawn.PageCharacters(1, 1, 8, 5),
            (Rows{"........", ".**.....", "...**...", ".....**.", "........"}));
  EXPECT_EQ(drawn.ctx.page->At(2, 2).attribute, 0x0E);
  EXPECT_EQ(drawn.UndoSteps(), 1u);
  EXPECT_FALSE(drawn.ctx.tools.corner);

  // Esc drops the corner and stays in the tool; Enter then is New line.
  ToolEditor dropped;
  ChooseTool(dropped.host, 'r').Char(' ').Extended(kScanRight).Char(27).Char(13);
  dropped.RunLoop();
  EXPECT_EQ(dropped.ctx.tools.tool, Tool::kRectangle);
  EXPECT_TRUE(dropped.PageBlank());
  EXPECT_EQ(dropped.ctx.state.cursorRow, 2);
}

TEST(ToolKeys, TabStepsThroughEachToolsKinds) {
  ToolEditor e;
  ChooseTool(e.host, 'r').Char(9);
  e.RunLoop();
  EXPECT_TRUE(e.ctx.tools.filled);
  EXPECT_FALSE(e.ctx.tools.inPixels);
  struct Case {
    char tool;
    int tabs;
    const char* field;
  };
  const Case cases[] = {
      {'r', 2, " Rectangle        Pixel \xDF"}, {'e', 3, " Ellipse filled   Pixel \xDF"},
      {'e', 4, " Ellipse          Char \xDB "},  {'l', 1, " Line             Pixel \xDF"},
      {'f', 1, " Fill             Pixel \xDF"},  {'s', 1, " Shade down       "},
      {'c', 1, " Colour fore      "},            {'c', 2, " Colour back      "},
      {'c', 3, " Colour both      "},
  };
  for (const Case& c : cases) {
    ToolEditor f;
    ChooseTool(f.host, c.tool);
    for (int i = 0; i < c.tabs; ++i) f.host.Char(9);
    f.RunLoop();
    EXPECT_EQ(f.StatusField().substr(0, std::string(c.field).size()), c.field) << c.tool << c.tabs;
  }
  // A tool of one kind leaves Tab to the editing loop.
  ToolEditor g;
  ChooseTool(g.host, 'b').Char(9);
  g.RunLoop();
  EXPECT_EQ(g.ctx.state.cursorColumn, 1 + g.ctx.config.tabJumpLength);
}

TEST(ToolKeys, FunctionKeysCharactersAndAltPChooseWhatTheToolPutsDown) {
  ToolEditor e;
  ChooseTool(e.host, 'b').Extended(kScanF2).Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.ctx.tools.character, 0xBF);  // F2 of set 1
  EXPECT_EQ(e.ctx.page->At(1, 1).character, 0xBF);
  EXPECT_EQ(e.ctx.state.cursorColumn, 1);  // chosen, not typed

  ToolEditor picked;
  picked.ctx.page->At(1, 1) = {'Q', 0x1E};
  ChooseTool(picked.host, 'b').Extended(kScanAltP).Extended(kScanRight).Char(' ');
  picked.RunLoop();
  EXPECT_EQ(picked.ctx.page->At(2, 1), (Cell{'Q', 0x1E}));

  // In half blocks ALT-P takes the colour of the pixel under the pixel cursor.
  ToolEditor pixel;
  pixel.ctx.page->At(1, 1) = {kUpperHalf, 0x4A};
  ChooseTool(pixel.host, 'h').Extended(kScanDown).Extended(kScanAltP);
  pixel.RunLoop();
  EXPECT_EQ(pixel.ctx.state.foreground, 4);

  // Typing picks up the colour only, as before.
  ToolEditor typing;
  typing.ctx.page->At(1, 1) = {'Q', 0x1E};
  typing.host.Extended(kScanAltP);
  typing.RunLoop();
  EXPECT_EQ(typing.ctx.tools.character, 0xDB);
  EXPECT_EQ(typing.ctx.state.foreground, 14);
}

TEST(ToolKeys, FillWithSpaceIsOneStep) {
  ToolEditor e;
  for (int c = 1; c <= 80; ++c) e.ctx.page->At(c, 3) = {'-', 0x07};
  ChooseTool(e.host, 'f').Char('+').Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.PageCharacters(1, 1, 3, 4), (Rows{"+++", "+++", "---", "..."}));
  EXPECT_EQ(e.UndoSteps(), 1u);
}

TEST(BrushSize, ADigitOrAltWAgainSetsIt) {
  struct Case {
    std::vector<KeyPair> keys;
    int size;
  };
  const Case cases[] = {
      {{{'3', 0}}, 3},
      {{{0, kScanAltW}}, 2},
      {{{'x', 0}, {27, 0}}, 1},
  };
  for (const Case& c : cases) {
    ToolEditor e;
    e.host.Extended(kScanAltW);
    for (const KeyPair key : c.keys) e.host.Press(key);
    e.RunLoop();
    EXPECT_EQ(e.ctx.tools.brushSize, c.size);
  }
  ToolEditor e;
  e.ctx.state.cursorColumn = 3, e.ctx.state.cursorRow = 3;
  e.host.Extended(kScanAltW).Char('3');
  ChooseTool(e.host, 'b').Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.PageCharacters(1, 1, 5, 5), (Rows{".....", ".###.", ".###.", ".###.", "....."}));
  EXPECT_EQ(e.StatusField().substr(26, 6), "Size 3");
}

TEST(MirrorMenu, ModesAndAxesAtTheCursorOrInTheMiddle) {
  struct Case {
    std::vector<KeyPair> keys;
    MirrorMode mode;
    int columnSum, rowSum;
  };
  const Case cases[] = {
      {{{'l', 0}}, MirrorMode::kLeftRight, 0, 0},
      {{{'T', 0}}, MirrorMode::kTopBottom, 0, 0},
      {{{'b', 0}}, MirrorMode::kBoth, 0, 0},
      {{{0, kScanAltQ}}, MirrorMode::kLeftRight, 0, 0},
      // C and R put an axis through the cursor (column 5, row 2) and turn its mirror on.
      {{{'c', 0}}, MirrorMode::kLeftRight, 10, 0},
      {{{'r', 0}}, MirrorMode::kTopBottom, 0, 4},
      {{{'c', 0}, {0, kScanAltQ}, {'r', 0}}, MirrorMode::kBoth, 10, 4},
      {{{'c', 0}, {0, kScanAltQ}, {'m', 0}}, MirrorMode::kLeftRight, 0, 0},
  };
  for (const Case& c : cases) {
    ToolEditor e;
    e.ctx.state.cursorColumn = 5, e.ctx.state.cursorRow = 2;
    e.host.Extended(kScanAltQ);
    for (const KeyPair key : c.keys) e.host.Press(key);
    e.RunLoop();
    EXPECT_EQ(e.ctx.tools.mirror, c.mode);
    EXPECT_EQ(e.ctx.tools.axisColumnSum, c.columnSum);
    EXPECT_EQ(e.ctx.tools.axisRowSum, c.rowSum);
  }
}

TEST(MirrorAxis, FaintLinesOnTheBlankCellsAndMarksOnTheRuler) {
  ToolEditor e;
  e.ctx.page->At(40, 3) = {'x', 0x07};
  e.host.Extended(kScanAltQ).Char('l');
  ChooseTool(e.host, 'b');
  e.RunLoop();
  // Between columns 40 and 41: a line in each, where the page is blank.
  EXPECT_EQ(e.ScreenText(2, 39, 4), " \xB3\xB3 ");
  EXPECT_EQ(e.ScreenText(3, 39, 4), " x\xB3 ");
  EXPECT_EQ(e.ScreenAttribute(41, 2), 0x08);
  EXPECT_EQ(e.ctx.page->At(41, 2), kBlankCell);  // shown, never drawn

  // Through the cursor's row 5 and column 10, crossing there; with the ruler on, its mark.
  ToolEditor f;
  f.ctx.state.cursorColumn = 10, f.ctx.state.cursorRow = 5;
  f.host.Extended(kScanAltQ).Char('c').Extended(kScanAltQ).Char('r').Extended(kScanAltR);
  ChooseTool(f.host, 'b');
  f.RunLoop();
  EXPECT_EQ(f.ScreenText(5, 8, 5), "\xC4\xC4\xC5\xC4\xC4");
  EXPECT_EQ(f.ScreenText(4, 10, 1), "\xB3");
  EXPECT_EQ(f.ScreenText(25, 9, 3), "-\xB3-");

  // Typing shows no axis.
  ToolEditor g;
  g.host.Extended(kScanAltQ).Char('l');
  g.RunLoop();
  EXPECT_EQ(g.ScreenText(2, 40, 2), "  ");
}

TEST(MirroredKeyboardDab, TurnsTheCharacterInEachImage) {
  ToolEditor e;
  e.ctx.state.cursorColumn = 2, e.ctx.state.cursorRow = 2;
  e.host.Extended(kScanAltQ).Char('b');
  ChooseTool(e.host, 'b').Char(0xDA).Char(' ');
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(2, 2).character, 0xDA);   // ┌
  EXPECT_EQ(e.ctx.page->At(79, 2).character, 0xBF);  // ┐
  EXPECT_EQ(e.ctx.page->At(2, 399).character, 0xC0);  // └
  EXPECT_EQ(e.ctx.page->At(79, 399).character, 0xD9);  // ┘
  EXPECT_EQ(e.UndoSteps(), 0u);  // the run is still open: the next key that is not one closes it
}

}  // namespace
}  // namespace kolbrix
