#include "host/terminal/tty_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/terminal/mini_terminal.h"
#include "host/terminal/screen_frame.h"
#include "text/cp437.h"

namespace kolbrix {
namespace {

using testing::MiniTerminal;

struct Encoder : ::testing::Test {
  Vga vga;
  MouseDriver mouse;
  TtyFrame frame;
  TtyEncoder encoder{ColourDepth::kTrueColour};
  MiniTerminal tty{132, 50};

  Encoder() {
    vga.SetMode3();
    vga.SetCursorShape(0x2000);
  }

  std::string Update() {
    RenderFrame(vga, mouse, frame);
    const std::string bytes = encoder.Update(frame);
    tty.Apply(bytes);
    return bytes;
  }

  // The mini terminal shows exactly the frame.
  void ExpectShowsFrame() {
    for (int row = 0; row < frame.rows; ++row)
      for (int column = 0; column < frame.columns; ++column) {
        const TtyCell& cell = frame.cells[std::size_t(row * frame.columns + column)];
        const MiniTerminal::Shown& shown = tty.At(column, row);
        ASSERT_EQ(shown.glyph, Cp437ToUnicode(cell.character)) << column << "," << row;
        ASSERT_EQ(shown.foreground, cell.foreground) << column << "," << row;
        ASSERT_EQ(shown.background, cell.background) << column << "," << row;
        ASSERT_EQ(shown.blink, cell.blink) << column << "," << row;
      }
  }
};

TEST_F(Encoder, DrawsEveryByteAsItsGlyphAndThenNothingUntilAChange) {
  for (int i = 0; i < 80 * 25; ++i) vga.text[std::size_t(i)] = Cell{uint8_t(i & 0xFF), uint8_t(i * 7 & 0xFF)};
  const std::string first = Update();
  EXPECT_EQ(first.substr(0, 4), "\x1b[0m");
  ExpectShowsFrame();
  EXPECT_EQ(Update(), "");
  EXPECT_EQ(Update(), "");
}

TEST_F(Encoder, WritesOnlyChangedCells) {
  Update();
  vga.CellAt(5, 3) = Cell{'Q', 0x07};
  const std::string bytes = Update();
  EXPECT_EQ(bytes.find('Q'), bytes.rfind('Q'));
  EXPECT_NE(bytes.find("\x1b[3;5H"), std::string::npos) << bytes;
  EXPECT_LT(bytes.size(), 20u) << "only the cell, its place and its colours";
  ExpectShowsFrame();
}

TEST_F(Encoder, RandomChangesAlwaysLeaveTheTerminalShowingTheFrame) {
  std::mt19937 random(7);
  Update();
  for (int round = 0; round < 300; ++round) {
    const int changes = int(random() % 12);
    for (int k = 0; k < changes; ++k) {
      const int column = 1 + int(random() % 80), row = 1 + int(random() % 25);
      const int width = 1 + int(random() % 6);
      const uint8_t attribute = uint8_t(random() % 4 == 0 ? random() : 0x07);
      for (int w = 0; w < width && column + w <= 80; ++w)
        vga.CellAt(column + w, row) = Cell{uint8_t(random() % 256), attribute};
    }
    if (round % 50 == 0) vga.SetBlink(!vga.blinkEnabled);
    Update();
    ExpectShowsFrame();
  }
}

TEST_F(Encoder, ColoursComeFromTheDacThroughTheAttributeMap) {
  vga.SetBlink(false);
  vga.attributeMap[1] = 60;
  vga.WriteDac(60, 63, 21, 1);
  vga.CellAt(1, 1) = Cell{'A', 0x01};
  vga.CellAt(2, 1) = Cell{'B', 0xF1};  // bright white background, blink off
  Update();
  ExpectShowsFrame();
  EXPECT_EQ(tty.At(0, 0).foreground, (Rgb{255, 85, 4}));
  EXPECT_EQ(tty.At(1, 0).background, (Rgb{255, 255, 255}));
  EXPECT_FALSE(tty.At(1, 0).blink);
  // A palette change alone redraws the cells in that colour.
  vga.WriteDac(60, 0, 0, 63);
  const std::string bytes = Update();
  EXPECT_NE(bytes.find("38;2;0;0;255"), std::string::npos) << bytes;
  EXPECT_EQ(tty.At(0, 0).foreground, (Rgb{0, 0, 255}));
}

TEST_F(Encoder, WithBlinkOnTheTopBitBlinksOverADarkBackground) {
  vga.SetBlink(true);
  vga.CellAt(1, 1) = Cell{'A', 0xF1};
  Update();
  EXPECT_TRUE(tty.At(0, 0).blink);
  EXPECT_EQ(tty.At(0, 0).background, (Rgb{170, 170, 170}));  // colour 7, not 15
  vga.SetBlink(false);
  Update();
  EXPECT_FALSE(tty.At(0, 0).blink);
  EXPECT_EQ(tty.At(0, 0).background, (Rgb{255, 255, 255}));
}

TEST_F(Encoder, TheCursorTakesItsPlaceAndShapeFromTheCrtc) {
  vga.SetCursorPosition(9, 4);
  vga.SetCursorShape(0x0607);
  std::string bytes = Update();
  EXPECT_TRUE(tty.cursorShown);
  EXPECT_EQ(tty.cursorStyle, 3);  // underline
  EXPECT_EQ(tty.cursorColumn(), 9);
  EXPECT_EQ(tty.cursorRow(), 4);
  vga.SetCursorShape(0x0010);
  Update();
  EXPECT_EQ(tty.cursorStyle, 1);  // block
  vga.SetCursorShape(0x2000);
  bytes = Update();
  EXPECT_EQ(bytes, "\x1b[?25l");
  EXPECT_FALSE(tty.cursorShown);
  // Moving a hidden cursor writes nothing.
  vga.SetCursorPosition(3, 3);
  EXPECT_EQ(Update(), "");
}

TEST_F(Encoder, ShowsTextMemoryFromTheStartAddress) {
  vga.text[80 * 3] = Cell{'S', 0x07};
  vga.WriteCrtc(0x0C, 0);
  vga.WriteCrtc(0x0D, 80 * 3);
  Update();
  EXPECT_EQ(tty.At(0, 0).glyph, U'S');
}

TEST_F(Encoder, TheMousePointerInvertsItsCell) {
  vga.CellAt(4, 2) = Cell{'M', 0x1E};  // yellow on blue
  mouse.Reset(640, 200);
  mouse.MoveTo(3 * 8, 1 * 8);
  mouse.showCount = 0;
  Update();
  ExpectShowsFrame();
  // (0x1E & 0x77) ^ 0x77 = 0x61: blue on brown.
  EXPECT_EQ(tty.At(3, 1).foreground, (Rgb{0, 0, 170}));
  EXPECT_EQ(tty.At(3, 1).background, (Rgb{170, 85, 0}));
  mouse.showCount = -1;
  Update();
  EXPECT_EQ(tty.At(3, 1).foreground, (Rgb{255, 255, 85}));
}

TEST_F(Encoder, ANewModeClearsAndDrawsAll) {
  Update();
  vga.SetVesaMode(0x10A);
  vga.SetCursorShape(0x2000);
  vga.CellAt(132, 43) = Cell{'Z', 0x07};
  const std::string bytes = Update();
  EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
  ExpectShowsFrame();
  EXPECT_EQ(tty.At(131, 42).glyph, U'Z');
}

TEST_F(Encoder, Invalidate_DrawsEverythingAgain) {
  Update();
  encoder.Invalidate();
  const std::string bytes = Update();
  EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_GT(bytes.size(), 2000u);
}

// What the program leaves on the screen goes to the terminal's own screen as lines: each cell
// in its colours, control codes as their glyphs, cut to the terminal's width, every line reset
// before its newline.
TEST_F(Encoder, LinesShowTheTopRowsCutToTheWidth) {
  for (int column = 1; column <= 80; ++column) {
    vga.CellAt(column, 1) = Cell{uint8_t(column), uint8_t(column)};  // 0x0A, 0x0D, 0x1B among them
    vga.CellAt(column, 3) = Cell{uint8_t(0xB0 + column % 3), 0x1E};
  }
  RenderFrame(vga, mouse, frame);
  const std::string lines = encoder.Lines(frame, 3, 50);
  std::size_t at = 0;
  for (int row = 0; row < 3; ++row) {
    const std::size_t end = lines.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "line " << row;
    const std::string line = lines.substr(at, end - at);
    EXPECT_TRUE(line.ends_with("\x1b[0m")) << "line " << row;
    tty.Apply("\x1b[" + std::to_string(row + 1) + "H" + line);
    at = end + 2;
  }
  EXPECT_EQ(at, lines.size()) << "nothing after the last line";
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 50; ++column) {
      const TtyCell& cell = frame.cells[std::size_t(row * frame.columns + column)];
      ASSERT_EQ(tty.At(column, row).glyph, Cp437ToUnicode(cell.character)) << column << "," << row;
      ASSERT_EQ(tty.At(column, row).foreground, cell.foreground) << column << "," << row;
      ASSERT_EQ(tty.At(column, row).background, cell.background) << column << "," << row;
    }
  EXPECT_EQ(tty.At(50, 0).glyph, U' ') << "cut to the width";
}

TEST(RowsInUse, BlankCellsOnBlackBelowTheLastRowThatShowsAnything) {
  struct Case {
    const char* what;
    int column, row;
    Cell cell;
    int rows;
  };
  const Case cases[] = {
      {"all blank", 1, 1, Cell{' ', 0x07}, 0},
      {"a letter on row 10", 5, 10, Cell{'a', 0x07}, 10},
      {"a blank on blue", 80, 12, Cell{' ', 0x17}, 12},
      {"black on black", 1, 20, Cell{'a', 0x00}, 0},
      {"NUL and 0xFF are blank", 2, 20, Cell{0xFF, 0x0F}, 0},
      {"the last row", 80, 25, Cell{'z', 0x02}, 25},
  };
  for (const Case& c : cases) {
    Vga vga;
    vga.SetMode3();
    vga.CellAt(1, 19) = Cell{0x00, 0x07};
    vga.CellAt(c.column, c.row) = c.cell;
    TtyFrame frame;
    RenderFrame(vga, MouseDriver{}, frame);
    EXPECT_EQ(RowsInUse(frame), c.rows) << c.what;
  }
}

TEST(Encoder256, FallsBackToTheFixedColoursOfA256ColourTerminal) {
  EXPECT_EQ(DepthFromColorTerm("truecolor"), ColourDepth::kTrueColour);
  EXPECT_EQ(DepthFromColorTerm("24bit"), ColourDepth::kTrueColour);
  EXPECT_EQ(DepthFromColorTerm(nullptr), ColourDepth::k256);
  EXPECT_EQ(DepthFromColorTerm("yes"), ColourDepth::k256);
  EXPECT_EQ(NearestXterm256({0, 0, 0}), 16);
  EXPECT_EQ(NearestXterm256({255, 255, 255}), 231);
  EXPECT_EQ(NearestXterm256({170, 0, 0}), 124);   // 175,0,0
  EXPECT_EQ(NearestXterm256({85, 85, 85}), 240);  // grey 88
  EXPECT_EQ(NearestXterm256({255, 85, 85}), 203);  // 255,95,95

  Vga vga;
  vga.SetMode3();
  MouseDriver mouse;
  TtyFrame frame;
  vga.CellAt(1, 1) = Cell{'r', 0x0C};
  RenderFrame(vga, mouse, frame);
  TtyEncoder encoder(ColourDepth::k256);
  const std::string bytes = encoder.Update(frame);
  EXPECT_NE(bytes.find("38;5;203"), std::string::npos);
  EXPECT_EQ(bytes.find("38;2;"), std::string::npos);
}

TEST(TooSmall, SaysWhatIsNeededWithinTheTerminal) {
  const std::string message = TooSmallScreen(30, 3, 80, 25);
  EXPECT_NE(message.find("80x25"), std::string::npos);
  EXPECT_NE(message.find("30x3"), std::string::npos);
  EXPECT_EQ(message.find("\x1b[4H"), std::string::npos) << "no line below the last row";
  const std::string narrow = TooSmallScreen(10, 20, 132, 43);
  EXPECT_EQ(narrow.find("Kolbrix needs a terminal"), std::string::npos);
  EXPECT_NE(narrow.find("Kolbrix ne"), std::string::npos);
}

}  // namespace
}  // namespace kolbrix

namespace kolbrix {
namespace {

TEST(FrameInputs, NoticeEveryChangeThatShowsAndNothingElse) {
  Vga vga;
  vga.SetMode3();
  MouseDriver mouse;
  FrameInputs inputs;
  EXPECT_TRUE(inputs.Update(vga, mouse));
  EXPECT_FALSE(inputs.Update(vga, mouse));
  // Text memory beyond the screen does not show.
  vga.text[80 * 25 + 5] = Cell{'x', 0x07};
  EXPECT_FALSE(inputs.Update(vga, mouse));

  const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
      {"a cell", [&] { vga.CellAt(80, 25) = Cell{'z', 0x07}; }},
      {"an attribute", [&] { vga.CellAt(1, 1).attribute = 0x1F; }},
      {"the DAC", [&] { vga.WriteDac(7, 1, 2, 3); }},
      {"the attribute map", [&] { vga.attributeMap[3] = 9; }},
      {"blink", [&] { vga.SetBlink(!vga.blinkEnabled); }},
      {"the cursor position", [&] { vga.SetCursorPosition(4, 4); }},
      {"the cursor shape", [&] { vga.SetCursorShape(0x0010); }},
      {"the start address", [&] { vga.WriteCrtc(0x0D, 80); }},
      {"the mouse", [&] { mouse.x += 8; }},
      {"the pointer shown", [&] { mouse.showCount = 0; }},
      {"the mode", [&] { vga.SetVesaMode(0x109); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(inputs.Update(vga, mouse)) << what;
    EXPECT_FALSE(inputs.Update(vga, mouse)) << what;
  }
}

TEST(FrameInputs, TheScreenMayWrapAroundTheEndOfTextMemory) {
  Vga vga;
  vga.SetMode3();
  MouseDriver mouse;
  const int start = Vga::kTextCells - 40;
  vga.WriteCrtc(0x0C, uint8_t(start >> 8));
  vga.WriteCrtc(0x0D, uint8_t(start & 0xFF));
  FrameInputs inputs;
  inputs.Update(vga, mouse);
  vga.text[100] = Cell{'w', 0x07};  // shown on the screen's second row
  EXPECT_TRUE(inputs.Update(vga, mouse));
  TtyFrame frame;
  RenderFrame(vga, mouse, frame);
  EXPECT_EQ(frame.cells[140].character, 'w');
}

}  // namespace
}  // namespace kolbrix
