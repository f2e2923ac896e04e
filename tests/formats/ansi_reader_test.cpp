#include "formats/ansi_reader.h"

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/ansi_writer.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::Bytes;

struct Position {
  int column, row;
};

// Where the stream leaves the cursor: it writes a marker there.
Position CursorAfter(const std::string& stream) {
  auto page = BlankPage();
  DecodeAnsi(Bytes(stream + "\x01"), *page);
  for (int row = 1; row <= kPictureRows; ++row)
    for (int column = 1; column <= kPageColumns; ++column)
      if (page->At(column, row).character == 0x01) return {column, row};
  return {0, 0};
}

TEST(AnsiReader, CursorMovements) {
  struct Case {
    const char* stream;
    Position expected;
  };
  const Case cases[] = {
      {"", {1, 2}},  // no positioning: one row down
      {"\x1B[2J", {1, 1}},
      {"\x1B[2J\x1B[?7h", {1, 1}},
      {"\x1B[H", {1, 1}},
      {"\x1B[5H", {1, 5}},
      {"\x1B[0;0H", {1, 1}},
      {"\x1B[7;9f", {9, 7}},
      {"\x1B[500;90H", {80, 244}},  // 500 mod 256
      {"\x1B[255;99H", {80, 255}},
      {"\x1B[10H\x1B[255A", {1, 1}},
      {"\x1B[300C", {45, 2}},  // 300 mod 256 = 44 columns
      {"\x1B[99C\x1B[5D", {75, 2}},
      {"\x1B[D", {1, 2}},
      {"\x1B[2J\x1B[B", {1, 2}},
      {"\x1B[250H\x1B[200B", {1, 399}},
      {"\x1B[20;30H\x1B[s\x1B[H\x1B[u", {30, 20}},
      {"\x1B[20;30H\x1B[u", {1, 2}},  // restore before any save: the start position
      {"\t", {8, 2}},
      {"\x1B[8C\t", {16, 2}},
      {"\x1B[71C\t", {72, 2}},
      {"\x1B[72C\t", {73, 2}},
      {"\x1B[75C\t", {76, 2}},
      {"AB\x08", {2, 2}},
      {"\x08", {1, 2}},
      {"abc\nx", {5, 3}},  // line feed keeps the column: marker after the x
      {"abc\rx", {2, 2}},
      {"\x1B[5;79HXY", {1, 6}},  // column 80 wraps to the next row
      {"\x1B[3\x01" "5C", {36, 2}},  // a control byte inside a sequence is skipped
  };
  for (const Case& c : cases) {
    Position p = CursorAfter(c.stream);
    EXPECT_EQ(p.column, c.expected.column) << testing::Text(Bytes(c.stream));
    EXPECT_EQ(p.row, c.expected.row) << testing::Text(Bytes(c.stream));
  }
}

TEST(AnsiReader, Colours) {
  struct Case {
    const char* stream;
    uint8_t expected;
  };
  const Case cases[] = {
      {"\x1B[1;30m", 0x08},
      {"\x1B[5m", 0x87},
      {"\x1B[1;44mx\x1B[m", 0x07},
      {"\x1B[1;44mx\x1B[0m", 0x07},
      {"\x1B[1;31m", 0x0C},
      {"\x1B[1;31;44m", 0x1C},
      {"\x1B[31m\x1B[1m\x1B[46m", 0x3C},
      {"\x1B[5;31m\x1B[25m", 0x04},
      {"\x1B[1;33;44m\x1B[7m", 0x61},  // reverse: colours swap, brightness goes
      {"\x1B[5;1;33;44m\x1B[7m", 0xE1},
      {"\x1B[38;5;200m", 0x87},  // three plain parameters: only the 5 counts
      {"\x1B[1;1;1;1;1;1;1;1;1;34;31m", 0x09},  // the eleventh is dropped
      {"\x1B[287m", 0x04},  // 287 mod 256 = 31
  };
  for (const Case& c : cases) {
    auto page = BlankPage();
    DecodeAnsi(Bytes(std::string(c.stream) + "\x01"), *page);
    // The marker is the last cell written.
    Cell marker{};
    for (const Cell& cell : page->cells)
      if (cell.character == 0x01) marker = cell;
    EXPECT_EQ(marker.attribute, c.expected) << testing::Text(Bytes(c.stream));
  }
}

TEST(AnsiReader, ErasesAndControlBytes) {
  auto page = BlankPage();
  DecodeAnsi(Bytes("\x1B[2J"
                   "ABCDEFGH\r\x1B[3C\x1B[44m\x1B[K"  // row 1: ABC, then blue blanks
                   "\n\rabcdefgh\x1B[4D\x1B[J"        // row 2: abcd, then blue blanks
                   "\n\r1\x00" "2\x0C" "3\x1B" "4"),          // row 3: 0x00 0x0C ignored; ESC 4 puts 4
             *page);
  EXPECT_EQ(page->At(3, 1), (Cell{'C', 0x07}));
  EXPECT_EQ(page->At(4, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(80, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(4, 2), (Cell{'d', 0x17}));
  EXPECT_EQ(page->At(5, 2), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(1, 3), (Cell{'1', 0x17}));
  EXPECT_EQ(page->At(2, 3), (Cell{'2', 0x17}));
  EXPECT_EQ(page->At(3, 3), (Cell{'3', 0x17}));
  EXPECT_EQ(page->At(4, 3), (Cell{'4', 0x17}));

  // ESC[2J blanks with grey on black whatever the colour; ESC[5J does nothing.
  DecodeAnsi(Bytes("\x1B[44mX\x1B[5JY\x1B[2JZ"), *page);
  EXPECT_EQ(page->At(1, 2), (Cell{' ', 0x07}));
  EXPECT_EQ(page->At(1, 1), (Cell{'Z', 0x17}));

  DecodeAnsi(Bytes("AB\x08"), *page);
  EXPECT_EQ(page->At(1, 2), (Cell{'A', 0x07}));
  EXPECT_EQ(page->At(2, 2), (Cell{' ', 0x07}));
}

TEST(AnsiReader, LinesPastTheLastRowOverwriteRow399) {
  std::string stream;
  for (int i = 1; i <= 450; ++i) stream += std::to_string(i) + "\r\n";
  auto page = BlankPage();
  page->At(1, 400) = Cell{'#', 0x07};
  DecodeAnsi(Bytes(stream), *page);
  EXPECT_EQ(page->At(1, 2).character, '1');
  EXPECT_EQ(page->At(1, 399).character, '4');  // "450"
  EXPECT_EQ(page->At(2, 399).character, '5');
  EXPECT_EQ(page->At(1, 400), kBlankCell);  // row 400 is blanked and never written
}

TEST(AnsiReader, EndOfFileByteStopsReading) {
  testing::TempDir dir;
  std::string stream(100000, 'a');
  stream[70000] = 0x1A;
  stream.replace(70001, 5, "\x1B[2JZ");
  testing::WriteFile(dir / "EOF.ANS", Bytes(stream));
  auto page = BlankPage();
  ASSERT_TRUE(ReadAnsi(dir / "EOF.ANS", *page).ok());
  EXPECT_EQ(page->At(1, 2).character, 'a');
  EXPECT_EQ(page->At(1, 399).character, 'a');
  for (const Cell& cell : page->cells) EXPECT_NE(cell.character, 'Z');

  // Fed in pieces, the reader keeps its state and stops at the same byte.
  AnsiReader reader(*page);
  EXPECT_TRUE(reader.Feed(Bytes("\x1B[")));
  EXPECT_TRUE(reader.Feed(Bytes("3;4HQ")));
  EXPECT_FALSE(reader.Feed(Bytes("R\x1AS")));
  EXPECT_FALSE(reader.Feed(Bytes("T")));
  EXPECT_EQ(page->At(4, 3).character, 'Q');
  EXPECT_EQ(page->At(5, 3).character, 'R');
  EXPECT_EQ(page->At(6, 3), kBlankCell);
}

TEST(AnsiReader, ReadsTheWriterWorkedExampleBack) {
  auto written = BlankPage();
  testing::PutText(*written, 1, 1, "Hi", 0x0E);
  testing::PutText(*written, 8, 1, "X", 0x1F);
  auto page = BlankPage();
  DecodeAnsi(EncodeAnsi(*written, 1), *page);
  EXPECT_EQ(page->At(1, 1), (Cell{'H', 0x0E}));
  EXPECT_EQ(page->At(2, 1), (Cell{'i', 0x0E}));
  for (int column = 3; column <= 7; ++column) EXPECT_EQ(page->At(column, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(page->At(8, 1), (Cell{'X', 0x1F}));
  for (int column = 9; column <= 80; ++column) EXPECT_EQ(page->At(column, 1), kBlankCell);
}

TEST(AnsiReader, MissingFileIsAnError) {
  auto page = BlankPage();
  FormatResult result = ReadAnsi("/nonexistent/PIC.ANS", *page);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("/nonexistent/PIC.ANS"), std::string::npos);
}

}  // namespace
}  // namespace kolbrix
