#include "formats/ansi_reader.h"

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/ansi_writer.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::Bytes;
using testing::OnPage;

Picture Decoded(const ByteVector& file) {
  Picture picture;
  DecodeAnsi(file, picture);
  return picture;
}

struct Position {
  int column, row;
};

// Where the stream leaves the cursor: it writes a marker there.
Position CursorAfter(const std::string& stream) {
  const Picture picture = Decoded(Bytes(stream + "\x01"));
  for (int row = 1; row <= picture.Rows(); ++row)
    for (int column = 1; column <= picture.Width(); ++column)
      if (picture.Get(column, row).character == 0x01) return {column, row};
  return {0, 0};
}

TEST(AnsiReader, CursorMovements) {
  struct Case {
    const char* stream;
    Position expected;
  };
  const Case cases[] = {
      {"", {1, 1}},  // no positioning: the top row
      {"\x1B[2J", {1, 1}},
      {"\x1B[2J\x1B[?7h", {1, 1}},
      {"\x1B[H", {1, 1}},
      {"\x1B[5H", {1, 5}},
      {"\x1B[0;0H", {1, 1}},
      {"\x1B[7;9f", {9, 7}},
      {"\x1B[500;90H", {80, 244}},  // 500 mod 256
      {"\x1B[255;99H", {80, 255}},
      {"\x1B[10H\x1B[255A", {1, 1}},
      {"\x1B[300C", {45, 1}},  // 300 mod 256 = 44 columns
      {"\x1B[99C\x1B[5D", {75, 1}},
      {"\x1B[D", {1, 1}},
      {"\x1B[2J\x1B[B", {1, 2}},
      {"\x1B[250H\x1B[200B", {1, 450}},  // no page bottom: the picture grows
      {"\x1B[20;30H\x1B[s\x1B[H\x1B[u", {30, 20}},
      {"\x1B[20;30H\x1B[u", {1, 1}},  // restore before any save: the start position
      {"\t", {8, 1}},
      {"\x1B[8C\t", {16, 1}},
      {"\x1B[71C\t", {72, 1}},
      {"\x1B[72C\t", {73, 1}},
      {"\x1B[75C\t", {76, 1}},
      {"AB\x08", {2, 1}},
      {"\x08", {1, 1}},
      {"\rabc\nx", {5, 2}},  // in a file with CRs a line feed keeps the column
      {"abc\nx", {2, 2}},    // in a file without any, it also returns
      {"abc\rx", {2, 1}},
      {"\x1B[5;79HXY", {1, 6}},  // column 80 wraps to the next row
      {"\x1B[3\x01" "5C", {36, 1}},  // a control byte inside a sequence is skipped
      {"\x1B[3;9H\x1B" "7\x1B[H\x1B" "8", {9, 3}},  // the DEC save and restore
      // Sequences the reader does not know go whole, never onto the page.
      {"\x1B]0;window title\x07", {1, 1}},
      {"\x1B]8;;http://example.com/\x1B\\", {1, 1}},
      {"\x1BP1$r\x1B\\", {1, 1}},
      {"\x1B(B", {1, 1}},
      {"\x1B" "c", {1, 1}},
      {"\x1B[?25l\x1B[>4;2m", {1, 1}},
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
      // Colours of later terminals: the nearest of the 16, never blink.
      {"\x1B[38;5;200m", 0x0D},
      {"\x1B[38;5;9m", 0x0C},
      {"\x1B[38;5;232m", 0x00},
      {"\x1B[48;5;4m", 0x17},
      {"\x1B[38;2;255;255;85m", 0x0E},
      {"\x1B[48;2;0;0;170m", 0x17},
      {"\x1B[48;2;255;255;255m", 0xF7},
      {"\x1B[1;38;5;200;44m", 0x1D},
      {"\x1B[38;5m", 0x07},  // cut short: nothing
      {"\x1B[1;170;0;0t", 0x04},
      {"\x1B[0;0;170;170t", 0x37},
      {"\x1B[2;0;170;170t", 0x07},
      {"\x1B[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;34;31m", 0x09},  // the seventeenth is dropped
      {"\x1B[287m", 0x04},  // 287 mod 256 = 31
  };
  for (const Case& c : cases) {
    auto page = OnPage(Decoded(Bytes(std::string(c.stream) + "\x01")));
    // The marker is the last cell written.
    Cell marker{};
    for (const Cell& cell : page->cells)
      if (cell.character == 0x01) marker = cell;
    EXPECT_EQ(marker.attribute, c.expected) << testing::Text(Bytes(c.stream));
  }
}

TEST(AnsiReader, UnixLineEndsAndNul) {
  // No CR before the end of the text: a line feed returns too.
  EXPECT_EQ(Decoded(Bytes("ab\ncd\x1A" "COMNT\r")).Get(1, 2).character, 'c');
  EXPECT_EQ(Decoded(Bytes("ab\ncd\r\n")).Get(3, 2).character, 'c');
  // NUL takes a cell as on a DOS console.
  const Picture nul = Decoded(Bytes("A\0B"));
  EXPECT_EQ(nul.Get(2, 1), (Cell{0x00, 0x07}));
  EXPECT_EQ(nul.Get(3, 1).character, 'B');
}

TEST(AnsiReader, ErasesAndControlBytes) {
  auto page = OnPage(Decoded(Bytes("\x1B[2J"
                   "ABCDEFGH\r\x1B[3C\x1B[44m\x1B[K"  // row 1: ABC, then blue blanks
                   "\n\rabcdefgh\x1B[4D\x1B[J"        // row 2: abcd, then blue blanks
                   "\n\r1\x00" "2\x0C" "3\x1B" "4" "\x1B\xB0")));  // row 3: NUL takes a cell,
                   // 0x0C none; ESC 4 is a sequence; ESC before a character is dropped
  EXPECT_EQ(page->At(3, 1), (Cell{'C', 0x07}));
  EXPECT_EQ(page->At(4, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(80, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(4, 2), (Cell{'d', 0x17}));
  EXPECT_EQ(page->At(5, 2), (Cell{' ', 0x17}));
  EXPECT_EQ(page->At(1, 3), (Cell{'1', 0x17}));
  EXPECT_EQ(page->At(2, 3), (Cell{0x00, 0x17}));
  EXPECT_EQ(page->At(3, 3), (Cell{'2', 0x17}));
  EXPECT_EQ(page->At(4, 3), (Cell{'3', 0x17}));
  EXPECT_EQ(page->At(5, 3), (Cell{0xB0, 0x17}));

  // ESC[2J blanks with grey on black whatever the colour; ESC[5J does nothing.
  page = OnPage(Decoded(Bytes("\x1B[44mX\x1B[5JY\x1B[2JZ")));
  EXPECT_EQ(page->At(1, 2), (Cell{' ', 0x07}));
  EXPECT_EQ(page->At(1, 1), (Cell{'Z', 0x17}));

  page = OnPage(Decoded(Bytes("AB\x08")));
  EXPECT_EQ(page->At(1, 1), (Cell{'A', 0x07}));
  EXPECT_EQ(page->At(2, 1), (Cell{' ', 0x07}));
}

TEST(AnsiReader, TallStreamsKeepEveryRow) {
  std::string stream;
  for (int i = 1; i <= 3266; ++i) stream += std::to_string(i) + "\r\n";
  const Picture picture = Decoded(Bytes(stream));
  EXPECT_EQ(picture.Get(1, 1).character, '1');
  EXPECT_EQ(picture.Get(1, 400).character, '4');  // "400", not a mash of later rows
  EXPECT_EQ(picture.Get(3, 400).character, '0');
  EXPECT_EQ(FindLastUsedRow(picture), 3266);
  EXPECT_EQ(picture.Get(4, 3266).character, '6');
}

// 0x1A ends the text only where nothing, padding or a record follows it; elsewhere it is the
// arrow glyph a saved picture holds.
TEST(AnsiReader, EndOfFileByteEndsOnlyTheText) {
  struct Case {
    const char* name;
    std::string file;
    std::size_t text;  // the bytes read as the picture's row 1
  };
  const Case cases[] = {
      {"at the end", std::string("ab\x1A", 3), 2},
      {"before padding", std::string("ab\x1A\0\0\x1A\0", 7), 2},
      {"before an old record", std::string("ab\x1ASAUCE00 old title", 22), 2},
      {"before comments", std::string("ab\x1A\x1A" "COMNT a comment", 19), 2},
      {"inside the picture", std::string("menu \x1A next page", 16), 16},
      {"before text that is no record", std::string("a\x1ASAUCY", 7), 7},
      {"padding, then text", std::string("a\x1A\0b", 4), 4},
  };
  for (const Case& c : cases) {
    const Picture picture = Decoded(Bytes(c.file));
    std::string row1;
    for (int column = 1; column <= int(c.file.size()); ++column)
      row1 += char(picture.Get(column, 1).character);
    EXPECT_EQ(row1, c.file.substr(0, c.text) + std::string(c.file.size() - c.text, ' ')) << c.name;
    EXPECT_EQ(FindLastUsedRow(picture), 1) << c.name;
  }

  // A long file read block by block ends at the same byte.
  testing::TempDir dir;
  std::string stream(100000, 'a');
  stream[70000] = 0x1A;
  stream.replace(70001, 12, std::string("SAUCE00\x1B[2JZ", 12));
  testing::WriteFile(dir / "EOF.ANS", Bytes(stream));
  LoadedPicture loaded;
  ASSERT_TRUE(LoadPicture(dir / "EOF.ANS", FormatForName("EOF.ANS"), loaded).ok());
  EXPECT_EQ(loaded.picture.Get(1, 1).character, 'a');
  EXPECT_EQ(FindLastUsedRow(loaded.picture), 70000 / 80);
  for (int row = 1; row <= loaded.picture.Rows(); ++row) EXPECT_NE(loaded.picture.Get(1, row).character, 'Z');
}

TEST(AnsiReader, ReadsTheWriterWorkedExampleBack) {
  auto written = BlankPage();
  testing::PutText(*written, 1, 1, "Hi", 0x0E);
  testing::PutText(*written, 8, 1, "X", 0x1F);
  auto page = OnPage(Decoded(EncodeAnsi(*written, 1)));
  EXPECT_EQ(page->At(1, 1), (Cell{'H', 0x0E}));
  EXPECT_EQ(page->At(2, 1), (Cell{'i', 0x0E}));
  for (int column = 3; column <= 7; ++column) EXPECT_EQ(page->At(column, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(page->At(8, 1), (Cell{'X', 0x1F}));
  for (int column = 9; column <= 80; ++column) EXPECT_EQ(page->At(column, 1), kBlankCell);
}

// A SAUCE record describing a character picture of `width` columns, with `comments` comment
// lines before it, and the end-of-file byte before all that when `endOfFile`.
ByteVector Record(int width, int comments, bool endOfFile, uint8_t dataType = 1) {
  SauceBytes sauce = BuildSauceRecord("T", "A", "G", "20240101", 0);
  ByteVector bytes;
  if (endOfFile) bytes.push_back(kEndOfFileByte);
  if (comments > 0) {
    ByteVector block = Bytes("COMNT");
    block.resize(5 + std::size_t(comments) * kSauceCommentLineSize, 'c');
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  uint8_t* record = sauce.data() + 1;
  record[94] = dataType;
  record[95] = 1;  // ANSi
  record[96] = uint8_t(width);
  record[97] = uint8_t(width >> 8);
  record[104] = uint8_t(comments);
  bytes.insert(bytes.end(), record, record + kSauceRecordSize);
  return bytes;
}

TEST(AnsiReader, RecordIsNeverDrawnAndGivesTheWidth) {
  struct Case {
    const char* name;
    ByteVector record;
    int width;
    bool textAfterPicture;  // the record's bytes land in the picture
  };
  const Case cases[] = {
      {"end-of-file byte and record", Record(0, 0, true), 80, false},
      {"record alone", Record(0, 0, false), 80, false},
      {"comments and record", Record(0, 3, false), 80, false},
      {"end-of-file byte, comments and record", Record(0, 2, true), 80, false},
      {"record of a 160-column picture", Record(160, 0, false), 160, false},
      {"width 0 means 80", Record(0, 1, true), 80, false},
      {"a data type SAUCE does not define is no record", Record(0, 0, false, 200), 80, true},
  };
  for (const Case& c : cases) {
    ByteVector file = Bytes("\x1B[2J" + std::string(200, 'x'));
    file.insert(file.end(), c.record.begin(), c.record.end());
    const Picture picture = Decoded(file);
    EXPECT_EQ(picture.Width(), c.width) << c.name;
    EXPECT_EQ(picture.Get(c.width, 1).character, 'x') << c.name;  // wraps at the record's width
    EXPECT_EQ(FindLastUsedRow(picture) > (200 + c.width - 1) / c.width, c.textAfterPicture) << c.name;
  }
}

TEST(AnsiReader, DirectColoursTakeTheNearestOfTheWorkingPalette) {
  LoadedPicture loaded;
  loaded.palette = Palette{};
  loaded.palette[1 * 3] = 63;  // colour 1, register 1, made pure red
  ASSERT_TRUE(DecodePicture(Bytes("\x1B[38;2;255;0;0mX\x1B[48;2;250;0;0mY"), FormatForName("A.ANS"), loaded).ok());
  EXPECT_EQ(loaded.picture.Get(1, 1), (Cell{'X', 0x01}));
  EXPECT_EQ(loaded.picture.Get(2, 1), (Cell{'Y', 0x11}));
}

TEST(AnsiReader, NulCellsComeBackInPlace) {
  auto written = BlankPage();
  testing::PutText(*written, 1, 1, std::string("a\0\0b", 4), 0x1E);
  auto page = OnPage(Decoded(EncodeAnsi(*written, 1)));
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(page->At(column, 1), written->At(column, 1)) << column;
}

// ESC[?33h and ESC[?33l say what bit 7 means for the whole picture; the last one counts.
TEST(AnsiReader, IceColoursSwitchedInTheFile) {
  struct Case {
    const char* stream;
    std::optional<bool> ice;
  };
  const Case cases[] = {
      {"\x1B[?33hX", true},
      {"\x1B[?33lX", false},
      {"X", std::nullopt},
      {"\x1B[33hX", std::nullopt},   // no private marker: another sequence
      {"\x1B[?7hX", std::nullopt},
      {"\x1B[?33hX\x1B[?33l", false},
  };
  for (const Case& c : cases) {
    LoadedPicture loaded;
    ASSERT_TRUE(DecodePicture(Bytes(c.stream), FormatForName("A.ANS"), loaded).ok());
    EXPECT_EQ(loaded.iceColours, c.ice) << testing::Text(Bytes(c.stream));
    EXPECT_EQ(loaded.picture.Get(1, 1).character, 'X') << testing::Text(Bytes(c.stream));
  }
  // Cut by a block's end, the sequence still counts.
  Picture picture;
  AnsiReader reader(picture, Palette{});
  reader.Feed(Bytes("\x1B[?3"));
  reader.Feed(Bytes("3l"));
  EXPECT_EQ(reader.IceColours(), false);
}

// An animation's frames: the screen before each clear, or every so many bytes, and the end.
TEST(AnsiReader, FramesOfAnAnimation) {
  struct Case {
    const char* name;
    std::string file;
    std::size_t frameBytes;
    std::vector<std::string> frames;  // row 1 of each
  };
  const Case cases[] = {
      {"one per clear", "A\x1B[2JB\x1B[2JC", 0, {"A", "B", "C"}},
      {"a clear at the start shows nothing", "\x1B[2JA", 0, {"A"}},
      {"no clear: the picture", "AB", 0, {"AB"}},
      {"every two bytes", "ABCDE", 2, {"AB", "ABCD", "ABCDE"}},
      {"every two bytes, ending on one", "ABCD", 2, {"AB", "ABCD"}},
  };
  for (const Case& c : cases) {
    const ByteVector bytes = Bytes(c.file);
    PictureInput input(bytes);
    LoadedPicture loaded;
    std::vector<std::string> frames;
    ASSERT_TRUE(ReadAnsiFrames(input, loaded, c.frameBytes, [&](std::size_t) {
                  std::string row;
                  for (int column = 1; column <= 5; ++column)
                    row += char(loaded.picture.Get(column, 1).character);
                  frames.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
                  return true;
                }).ok());
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

TEST(AnsiReader, FramesOfARealAnimation) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  PictureInput input;
  ASSERT_TRUE(input.Open((testing::CorpusDir() / "ans/bricas__image-textmode__JD-CH01.ANS").string()).ok());
  LoadedPicture loaded;
  int frames = 0;
  ASSERT_TRUE(ReadAnsiFrames(input, loaded, 0, [&](std::size_t) { return ++frames, true; }).ok());
  EXPECT_GE(frames, 16);
}

TEST(AnsiReader, MissingFileIsAnError) {
  LoadedPicture loaded;
  FormatResult result = LoadPicture("/nonexistent/PIC.ANS", FormatForName("PIC.ANS"), loaded);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("/nonexistent/PIC.ANS"), std::string::npos);
}

}  // namespace
}  // namespace kolbrix
