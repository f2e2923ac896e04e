#include "ui/pipe_text.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/console.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct PipeCase {
  const char* text;
  const char* shown;    // characters written from column 1
  uint8_t attribute;    // console attribute afterwards, starting from 0x07
};

class WritePipeTest : public ::testing::TestWithParam<PipeCase> {};

TEST_P(WritePipeTest, WritesTextAndSetsColour) {
  Harness h;
  const PipeCase& c = GetParam();
  GotoCell(h.ctx, 1, 1);
  WritePipe(h.ctx, c.text);
  EXPECT_EQ(h.ScreenText(1, 1, int(std::string(c.shown).size())), c.shown);
  EXPECT_EQ(CursorColumn(h.ctx), 1 + int(std::string(c.shown).size()));
  EXPECT_EQ(h.ctx.console.attribute, c.attribute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritePipeTest,
    ::testing::Values(PipeCase{"A|1", "A", 0x01}, PipeCase{"A|", "A|", 0x07},
                      PipeCase{"|x5", "|x5", 0x07}, PipeCase{"|5x", "|5x", 0x07},
                      PipeCase{"| 5ab", "ab", 0x05}, PipeCase{"|99", "", 0x37},
                      PipeCase{"|$F", "", 0x0F}, PipeCase{"|+3z", "z", 0x03},
                      PipeCase{"", "", 0x07}, PipeCase{"|23|000|16", "0", 0x00}));

TEST(WritePipe, ForegroundCodeClearsBrightBackgroundBit) {
  Harness h;
  SetTextAttribute(h.ctx, 0xCE);
  WritePipe(h.ctx, "|17|14");
  EXPECT_EQ(h.ctx.console.attribute, 0x1E);
}

TEST(WritePipe, ControlCharactersActOnTheConsole) {
  Harness h;
  GotoCell(h.ctx, 5, 3);
  WritePipe(h.ctx, "ab\x0a\x0d" "c\x08" "d\x07");
  EXPECT_EQ(h.ScreenText(3, 5, 2), "ab");
  EXPECT_EQ(h.ScreenText(4, 1, 1), "d");
  EXPECT_EQ(CursorColumn(h.ctx), 2);
  EXPECT_EQ(CursorRow(h.ctx), 4);
  ASSERT_FALSE(h.pc.Tones().empty());
}

TEST(Console, WrapsAtRowEndAndScrollsBelowTheLastRow) {
  Harness h;
  h.pc.vga.CellAt(1, 2).character = 'K';
  GotoCell(h.ctx, 80, 25);
  ConsoleWrite(h.ctx, "XY");
  EXPECT_EQ(h.ScreenText(24, 80, 1), "X");
  EXPECT_EQ(h.ScreenText(25, 1, 1), "Y");
  EXPECT_EQ(h.ScreenText(1, 1, 1), "K");  // row 2 moved up
}

TEST(TextFormat, Formatters) {
  EXPECT_EQ(IntText2(5), "05");
  EXPECT_EQ(IntText2(0), "00");
  EXPECT_EQ(IntText2(12), "12");
  EXPECT_EQ(IntText2(100), "100");
  EXPECT_EQ(IntText(7), "7");
  EXPECT_EQ(HexText2(171), "AB");
  EXPECT_EQ(HexText2(15), "0F");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
}

TEST(Screen, WriteAtUsesTheGivenRowLengthAndRunsOn) {
  Harness h;
  WriteAt(h.ctx, 1, 2, "Q", 14, 1, 132);
  EXPECT_EQ(h.pc.vga.text[132].character, 'Q');
  EXPECT_EQ(h.pc.vga.text[132].attribute, 0x1E);
  WriteAt(h.ctx, 79, 1, "abcd", 7, 0, 80);
  EXPECT_EQ(h.pc.vga.text[80].character, 'c');
  WriteAt(h.ctx, 1, 1, "z", 15, 15, 80);  // 15 + 16 * 15 = 255
  EXPECT_EQ(h.pc.vga.text[0].attribute, 0xFF);
}

TEST(Screen, MoveBytesHandlesOverlapBothWays) {
  for (int shift : {3, -3}) {
    std::vector<uint8_t> data(32), expected(32);
    for (int i = 0; i < 32; ++i) data[std::size_t(i)] = uint8_t(i);
    expected = data;
    std::vector<uint8_t> copy(data.begin() + 8, data.begin() + 24);
    std::copy(copy.begin(), copy.end(), expected.begin() + 8 + shift);
    MoveBytes(data.data() + 8, data.data() + 8 + shift, 16);
    EXPECT_EQ(data, expected) << "shift " << shift;
  }
}

TEST(Screen, CopyWordsRunsForwards) {
  std::vector<uint16_t> down = {1, 2, 3, 4, 5};
  CopyWords(down.data() + 1, down.data(), 4);
  EXPECT_EQ(down, (std::vector<uint16_t>{2, 3, 4, 5, 5}));
  std::vector<uint16_t> up = {1, 2, 3, 4, 5};
  CopyWords(up.data(), up.data() + 1, 4);  // upwards it repeats the first word
  EXPECT_EQ(up, (std::vector<uint16_t>{1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace kolbrix
