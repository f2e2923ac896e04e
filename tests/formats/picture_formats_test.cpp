// BIN, ADF, ASCII and PIP.
#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/adf.h"
#include "formats/ascii.h"
#include "formats/bin.h"
#include "formats/picture_loader.h"
#include "formats/pip.h"
#include "formats/sauce.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::Bytes;
using testing::OnPage;
using testing::PutText;
using testing::Text;

ByteVector Cells(std::size_t count, uint8_t seed) {
  ByteVector bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = uint8_t(i * 7 + seed);
  return bytes;
}

const uint8_t* BytesOf(const Picture& picture) { return reinterpret_cast<const uint8_t*>(picture.Row(1)); }

Picture DecodedBin(const ByteVector& file) {
  Picture picture;
  DecodeBin(file, picture);
  return picture;
}

Picture DecodedAdf(const ByteVector& file, Palette& palette, Font& font) {
  Picture picture;
  DecodeAdf(file, picture, palette, font);
  return picture;
}

LoadedPicture LoadedFile(const std::string& path) {
  LoadedPicture loaded;
  EXPECT_TRUE(LoadPicture(path, FormatForName(path), loaded).ok()) << path;
  return loaded;
}

TEST(Bin, WritesRowsUpToTheLastUsedOne) {
  auto page = BlankPage();
  EXPECT_TRUE(EncodeBin(*page).empty());
  PutText(*page, 80, 25, "x", 0x1F);
  ByteVector bin = EncodeBin(*page);
  ASSERT_EQ(bin.size(), 4000u);
  EXPECT_EQ(bin[3998], 'x');
  EXPECT_EQ(bin[3999], 0x1F);
  EXPECT_EQ(bin[0], 0x20);
  EXPECT_EQ(bin[1], 0x07);
}

TEST(Bin, LoadsEveryCellOfAnySize) {
  struct Case {
    std::size_t size;
    int rows;
  };
  for (Case c : {Case{64000, 400}, Case{63999, 400}, Case{64100, 401}, Case{161, 2}, Case{200000, 1250}}) {
    ByteVector file = Cells(c.size, 3);
    const Picture picture = DecodedBin(file);
    ASSERT_EQ(picture.Rows(), c.rows) << c.size;
    EXPECT_TRUE(std::equal(file.begin(), file.end(), BytesOf(picture))) << c.size;
    if (c.size % kRowBytes != 0) {  // the rest of the last row is blank
      EXPECT_EQ(BytesOf(picture)[c.size], c.size % 2 ? 0x07 : 0x20) << c.size;
    }
  }
}

TEST(Bin, WidthFromTheRecord) {
  struct Case {
    uint8_t dataType, fileType;
    int width;
  };
  // BinaryText: twice the FileType; a record of another type leaves 80.
  for (Case c : {Case{5, 80, 160}, Case{5, 0, 80}, Case{5, 40, 80}, Case{0, 80, 80}}) {
    ByteVector file = Cells(160 * 2 * 3, 1);
    SauceBytes sauce = BuildSauceRecord("t", "a", "g", "20240101", uint32_t(file.size()));
    sauce[1 + 94] = c.dataType;
    sauce[1 + 95] = c.fileType;
    file.insert(file.end(), sauce.begin(), sauce.end());
    const Picture picture = DecodedBin(file);
    EXPECT_EQ(picture.Width(), c.width) << int(c.fileType);
    EXPECT_EQ(picture.Rows(), 160 * 3 / c.width) << int(c.fileType);
    EXPECT_EQ(picture.Get(1, 2).character, file[std::size_t(c.width) * 2]) << int(c.fileType);
  }
}

TEST(Bin, SauceRecordIsNotLoadedAsCells) {
  auto page = BlankPage();
  testing::FillRandom(*page, 1, 25, 7);
  ByteVector file = EncodeBin(*page);
  const std::size_t pictureSize = file.size();
  SauceBytes sauce = BuildSauceRecord("Title", "Author", "Group", "19960305", uint32_t(pictureSize));
  file.insert(file.end(), sauce.begin(), sauce.end());
  ASSERT_EQ(file.size(), 4129u);

  EXPECT_EQ(OnPage(DecodedBin(file))->cells, page->cells);

  // With a comment block between the end-of-file byte and the record.
  ByteVector commented = EncodeBin(*page);
  commented.push_back(kEndOfFileByte);
  ByteVector comment = Bytes("COMNT");
  comment.resize(5 + 2 * kSauceCommentLineSize, 'c');
  commented.insert(commented.end(), comment.begin(), comment.end());
  commented.insert(commented.end(), sauce.begin() + 1, sauce.end());
  commented[commented.size() - kSauceRecordSize + 104] = 2;
  EXPECT_EQ(OnPage(DecodedBin(commented))->cells, page->cells);
}

TEST(Bin, FileWithoutRecordLoadsEveryByte) {
  ByteVector file = Cells(321, 0);
  file.back() = kEndOfFileByte;  // a cell that happens to be 0x1A is picture data
  EXPECT_EQ(BytesOf(DecodedBin(file))[320], kEndOfFileByte);
}

TEST(Bin, ReadsLongFilesByTheirStartAndEnd) {
  testing::TempDir dir;
  ByteVector file = Cells(200000, 9);
  testing::WriteFile(dir / "BIG.BIN", file);
  LoadedPicture big = LoadedFile(dir / "BIG.BIN");
  ASSERT_EQ(big.picture.Rows(), 1250);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), BytesOf(big.picture)));

  // A record at the end of a long file is found from its tail.
  ByteVector shortPicture = Cells(100, 1);
  SauceBytes sauce = BuildSauceRecord("t", "a", "g", "20240101", 100);
  shortPicture.insert(shortPicture.end(), sauce.begin(), sauce.end());
  testing::WriteFile(dir / "SHORT.BIN", shortPicture);
  LoadedPicture small = LoadedFile(dir / "SHORT.BIN");
  EXPECT_EQ(BytesOf(small.picture)[99], shortPicture[99]);
  EXPECT_EQ(BytesOf(small.picture)[100], 0x20);
}

TEST(Adf, Layout) {
  auto page = BlankPage();
  Palette palette;
  Font font;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i % 64);
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = uint8_t(i * 13);
  ByteVector blank = EncodeAdf(*page, palette, font);
  ASSERT_EQ(blank.size(), 4289u);
  EXPECT_EQ(blank[0], 1);
  EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 192, blank.begin() + 1));
  EXPECT_TRUE(std::equal(font.begin(), font.end(), blank.begin() + 193));

  PutText(*page, 1, 25, "A", 0x4E);
  ByteVector picture = EncodeAdf(*page, palette, font);
  ASSERT_EQ(picture.size(), 4289u + 4000u);
  EXPECT_EQ(picture[4289 + 24 * 160], 'A');
  EXPECT_EQ(picture[4289 + 24 * 160 + 1], 0x4E);
}

TEST(Adf, LoadsPaletteFontAndRowsWithoutItsRecord) {
  auto page = BlankPage();
  testing::FillRandom(*page, 1, 25, 11);
  Palette palette{};
  Font font{};
  for (std::size_t i = 0; i < 192; ++i) palette[i] = uint8_t(63 - i % 64);
  font.fill(0x5A);
  ByteVector file = EncodeAdf(*page, palette, font);
  SauceBytes sauce = BuildSauceRecord("t", "a", "g", "20240101", uint32_t(file.size()));
  file.insert(file.end(), sauce.begin(), sauce.end());

  Palette loadedPalette{};
  loadedPalette.fill(0x11);
  Font loadedFont{};
  EXPECT_EQ(OnPage(DecodedAdf(file, loadedPalette, loadedFont))->cells, page->cells);
  EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 192, loadedPalette.begin()));
  EXPECT_EQ(loadedPalette[192], 0x11);  // registers 64..255 are not in the file
  EXPECT_EQ(loadedFont, font);
}

TEST(Adf, FileWithRecordReadsBack) {
  auto page = BlankPage();
  testing::FillRandom(*page, 1, 400, 3);
  Palette palette{};
  for (std::size_t i = 0; i < 192; ++i) palette[i] = uint8_t(i % 64);
  Font font;
  font.fill(0x81);
  ByteVector file = EncodeAdf(*page, palette, font);
  EXPECT_EQ(file.size(), 4289u + 64000u);
  const SauceBytes record = BuildSauceRecord("t", "a", "g", "19960305", uint32_t(file.size()));
  file.insert(file.end(), record.begin(), record.end());
  LoadedPicture read;
  ASSERT_TRUE(DecodePicture(file, *FormatNamed("adf"), read).ok());
  EXPECT_EQ(OnPage(read.picture)->cells, page->cells);
  EXPECT_TRUE(read.ownColours);
  EXPECT_TRUE(std::equal(read.palette.begin(), read.palette.begin() + 192, palette.begin()));
  EXPECT_EQ(read.font, font);
}

TEST(Adf, ShortFileLoadsWhatItHas) {
  Palette palette;
  palette.fill(0x22);
  Font font;
  font.fill(0x33);
  ByteVector file(100, 0x05);
  Picture picture = DecodedAdf(file, palette, font);
  EXPECT_EQ(palette[98], 0x05);
  EXPECT_EQ(palette[99], 0x22);
  EXPECT_EQ(font[0], 0x33);
  EXPECT_EQ(picture.Rows(), 0);

  file.assign(4289 + 3, 0x06);  // one cell and a half
  picture = DecodedAdf(file, palette, font);
  EXPECT_EQ(font[4095], 0x06);
  EXPECT_EQ(picture.Get(1, 1), (Cell{0x06, 0x06}));
  EXPECT_EQ(picture.Get(2, 1), (Cell{0x06, 0x07}));
}

TEST(Adf, ImageRowsPastRow400AreKept) {
  ByteVector file(4289 + 410 * 160, 0x41);
  Palette palette{};
  Font font{};
  const Picture picture = DecodedAdf(file, palette, font);
  EXPECT_EQ(picture.Rows(), 410);
  EXPECT_EQ(picture.Get(80, 410), (Cell{0x41, 0x41}));
}

TEST(Ascii, Lines) {
  auto page = BlankPage();
  EXPECT_TRUE(EncodeAscii(*page, false).empty());
  PutText(*page, 1, 1, "Hello", 0x1F);
  page->At(80, 1) = Cell{0xDB, 0x07};
  page->At(3, 3) = Cell{0x00, 0x40};
  ByteVector seventyNine = EncodeAscii(*page, false);
  ASSERT_EQ(seventyNine.size(), 3u * 81);
  EXPECT_EQ(Text(seventyNine).substr(0, 7), "Hello  ");
  EXPECT_EQ(Text(seventyNine).substr(79, 2), "\r\n");
  EXPECT_EQ(Text(seventyNine).substr(81, 81), std::string(79, ' ') + "\r\n");
  EXPECT_EQ(seventyNine[2 * 81 + 2], 0x00);

  ByteVector eighty = EncodeAscii(*page, true);
  ASSERT_EQ(eighty.size(), 3u * 82);
  EXPECT_EQ(eighty[79], 0xDB);
}

// The cells a PIP stream writes, on a page whose row 0 nothing is written to.
std::unique_ptr<PageBuffer> Pip(const ByteVector& stream) {
  Picture picture;
  DecodePip(stream, picture);
  return OnPage(picture);
}

TEST(Pip, WorkedExample) {
  auto page = Pip(Bytes("|15AB|01C\r\n"));
  EXPECT_EQ(page->At(80, 0), kBlankCell);  // the |15 took the last cell of row 0
  EXPECT_EQ(page->At(1, 1), (Cell{'A', 0x0F}));
  EXPECT_EQ(page->At(2, 1), (Cell{'B', 0x0F}));
  EXPECT_EQ(page->At(3, 1), kBlankCell);
  EXPECT_EQ(page->At(4, 1), (Cell{'C', 0x01}));
  EXPECT_EQ(page->At(5, 1), kBlankCell);
}

TEST(Pip, Codes) {
  struct Case {
    const char* name;
    ByteVector stream;
    int column, row;  // of the cell checked
    Cell expected;
  };
  const Case cases[] = {
      {"a first character goes into row 0, not shown", Bytes("AB"), 1, 1, Cell{'B', 0x07}},
      {"bar at the end of a line is a character", Bytes("x|\r\ny"), 1, 1, Cell{'|', 0x07}},
      {"line ends take no position", Bytes("x|\r\ny"), 2, 1, Cell{'y', 0x07}},
      {"bar before letters is a character", Bytes("x|AB"), 1, 1, Cell{'|', 0x07}},
      {"one digit ending the line", Bytes("x|4\r\nA"), 2, 1, Cell{'A', 0x04}},
      {"a digit then a letter is no code", Bytes("x|4A"), 2, 1, Cell{'4', 0x07}},
      {"|24 is |16", Bytes("|17x|24A"), 3, 1, Cell{'A', 0x07}},
      {"foreground keeps background", Bytes("|20|12A"), 2, 1, Cell{'A', 0x4C}},
      {"leading blank", Bytes("| 9A"), 1, 1, Cell{'A', 0x09}},
      {"hexadecimal", Bytes("|$CA"), 1, 1, Cell{'A', 0x0C}},
      {"negative value modulo 256", Bytes("|-1A"), 1, 1, Cell{'A', 0x77}},
      {"end-of-file byte ends the text", Bytes("x\x1A" "AB"), 1, 1, kBlankCell},
      {"lone line feed ends a line", Bytes("x|\ny"), 2, 1, Cell{'y', 0x07}},
  };
  for (const Case& c : cases) {
    auto page = Pip(c.stream);
    EXPECT_EQ(page->At(c.column, c.row), c.expected) << c.name;
  }
}

TEST(Pip, LongLinesAreCutAt255Characters) {
  std::string line(300, 'a');
  line[254] = 'b';
  line[255] = 'c';
  auto page = Pip(Bytes(line + "\r\nz"));
  // Positions 0..254 hold the line, 255 the z: position p is cell p - 1 of row 1.
  EXPECT_EQ(page->cells[79 + 254].character, 'b');
  EXPECT_EQ(page->cells[79 + 255].character, 'z');
}

TEST(Pip, TextGoesOnPastRow400) {
  std::string text;
  for (int line = 0; line < 500; ++line) text += std::string(80, 'x') + "\r\n";
  Picture picture;
  DecodePip(Bytes(text), picture);
  EXPECT_EQ(FindLastUsedRow(picture), 500);
  EXPECT_EQ(picture.Get(79, 500).character, 'x');
}

TEST(Pip, ReadsAFileInBlocks) {
  testing::TempDir dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "|1" + std::to_string(i % 6) + "ab\r\n";
  testing::WriteFile(dir / "P.PIP", Bytes(text));
  auto fromFile = OnPage(LoadedFile(dir / "P.PIP").picture);
  EXPECT_EQ(fromFile->cells, Pip(Bytes(text))->cells);
  EXPECT_EQ(fromFile->At(1, 1), (Cell{'a', 0x0A}));
}

}  // namespace
}  // namespace kolbrix
