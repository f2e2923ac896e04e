#include "formats/xbin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "format_test_support.h"
#include "formats/picture_loader.h"
#include "formats/picture_rows.h"
#include "formats/sauce.h"
#include "formats/picture_render.h"

namespace kolbrix {
namespace {

using testing::CorpusDir;

// A file built byte by byte: the header, then whatever the test appends.
ByteVector Header(int width, int height, int fontHeight, uint8_t flags) {
  return {'X', 'B', 'I', 'N', 0x1A, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
          uint8_t(height >> 8), uint8_t(fontHeight), flags};
}

void Append(ByteVector& file, std::initializer_list<uint8_t> bytes) {
  file.insert(file.end(), bytes.begin(), bytes.end());
}

// Loads as the editor does: the colours and glyphs it had stay where the file has none.
LoadedPicture Load(const ByteVector& file, FormatResult* result = nullptr) {
  LoadedPicture loaded;
  loaded.palette.fill(9);
  loaded.font.fill(0x81);
  const FormatResult r = DecodePicture(file, FormatForName("PIC.XB"), loaded);
  if (result) *result = r;
  else EXPECT_TRUE(r.ok()) << r.error;
  return loaded;
}

ByteVector Encoded(PictureView picture, const Palette& palette, const Font& font) {
  ByteVector file;
  const FormatResult result = EncodeXbin(picture, palette, font, file);
  EXPECT_TRUE(result.ok()) << result.error;
  return file;
}

Picture TestPicture(int width, int rows) {
  Picture picture(width);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= width; ++column) {
      // Runs of every kind and stretches with nothing alike.
      const int k = (row * 7 + column) % 23;
      picture.At(column, row) = k < 9    ? Cell{0xDB, uint8_t(row)}
                                : k < 14 ? Cell{uint8_t('a' + k), 0x1E}
                                : k < 18 ? Cell{0xB1, uint8_t(column)}
                                         : Cell{uint8_t(column * 3 + row), uint8_t(column ^ row)};
    }
  return picture;
}

void ExpectSameCells(const Picture& got, const Picture& want) {
  ASSERT_EQ(got.Width(), want.Width());
  ASSERT_EQ(got.Rows(), want.Rows());
  for (int row = 1; row <= want.Rows(); ++row)
    for (int column = 1; column <= want.Width(); ++column)
      ASSERT_EQ(got.Get(column, row), want.Get(column, row)) << column << "," << row;
}

TEST(Xbin, RoundTripKeepsCellsColoursAndGlyphs) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 5 % 64);
  Font font{};
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = uint8_t(i * 13);
  for (int width : {80, 1, 205}) {
    SCOPED_TRACE(width);
    const Picture picture = TestPicture(width, 37);
    const ByteVector file = Encoded(picture, palette, font);
    const auto header = ParseXbinHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, width);
    EXPECT_EQ(header->height, 37);
    EXPECT_EQ(header->fontHeight, 16);
    // A row of one cell takes more bytes as a run than raw.
    const uint8_t compressed = width > 1 ? kXbinCompressed : 0;
    EXPECT_EQ(header->flags, kXbinPalette | kXbinFont | compressed | kXbinNonBlink);
    if (compressed) {
      EXPECT_LT(file.size(), kXbinHeaderBytes + 48 + 4096 + std::size_t(width) * 37 * 2);
    }

    const LoadedPicture loaded = Load(file);
    ExpectSameCells(loaded.picture, picture);
    EXPECT_TRUE(loaded.ownColours);
    EXPECT_EQ(loaded.font, font);
    for (int colour = 0; colour < 16; ++colour)
      for (int c = 0; c < 3; ++c) {
        const std::size_t at = std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3 + std::size_t(c);
        EXPECT_EQ(loaded.palette[at], palette[at]) << colour;
      }
    EXPECT_EQ(loaded.palette[6 * 3], 9);  // register 6 shows no text colour: untouched
  }
}

TEST(Xbin, RoundTripOfAPage) {
  auto page = testing::BlankPage();
  testing::FillRandom(*page, 1, 400, 7);
  const LoadedPicture loaded = Load(Encoded(*page, Palette{}, Font{}));
  ExpectSameCells(loaded.picture, PictureOfPage(*page));
}

TEST(Xbin, WritesRawCellsWhenRunsWouldNotBeShorter) {
  Picture picture(4);
  for (int column = 1; column <= 4; ++column) picture.At(column, 1) = Cell{uint8_t('A' + column), uint8_t(column)};
  const ByteVector file = Encoded(picture, Palette{}, Font{});
  EXPECT_EQ(file[10], kXbinPalette | kXbinFont | kXbinNonBlink);
  const ByteVector image(file.end() - 8, file.end());
  EXPECT_EQ(image, (ByteVector{'B', 1, 'C', 2, 'D', 3, 'E', 4}));
  ExpectSameCells(Load(file).picture, picture);
}

TEST(Xbin, RefusesMoreRowsThanTheHeaderCounts) {
  Picture picture(1);
  picture.At(1, 65535) = Cell{'x', 7};
  ByteVector file;
  EXPECT_TRUE(EncodeXbin(picture, Palette{}, Font{}, file).ok());
  picture.At(1, 65536) = Cell{'x', 7};
  EXPECT_EQ(EncodeXbin(picture, Palette{}, Font{}, file).error,
            "its 65536 rows are more than an XBin holds (65535)");
}

TEST(Xbin, BlankPictureHasNoRows) {
  const ByteVector file = Encoded(Picture(80), Palette{}, Font{});
  EXPECT_EQ(file.size(), kXbinHeaderBytes + 48 + 4096);
  EXPECT_EQ(ParseXbinHeader(file)->height, 0);
  EXPECT_EQ(Load(file).picture.Rows(), 0);
}

TEST(Xbin, CompressesEachRunType) {
  const Cell row[] = {{'A', 7}, {'A', 7}, {'A', 7}, {'B', 1}, {'B', 2}, {'B', 3},
                      {'C', 9}, {'D', 9}, {'E', 9}, {'F', 1}, {'G', 2}};
  ByteVector out;
  CompressXbinRow(row, 11, out);
  EXPECT_EQ(out, (ByteVector{0xC2, 'A', 7, 0x42, 'B', 1, 2, 3, 0x82, 9, 'C', 'D', 'E', 0x01,
                             'F', 1, 'G', 2}));
  // 80 equal cells: runs of at most 64.
  const std::vector<Cell> blanks(80, kBlankCell);
  out.clear();
  CompressXbinRow(blanks.data(), 80, out);
  EXPECT_EQ(out, (ByteVector{0xFF, 0x20, 0x07, 0xCF, 0x20, 0x07}));
}

// Each row takes its shortest encoding, not the run that looks best at each cell.
TEST(Xbin, RowsTakeTheirShortestRuns) {
  struct Case {
    std::vector<Cell> row;
    ByteVector encoded;
  };
  const Case cases[] = {
      // Two characters of one colour: a run of one attribute (4 bytes), not two raw cells (5).
      {{{'A', 1}, {'B', 1}}, {0x81, 1, 'A', 'B'}},
      // One colour over letters, then equal cells: the colour's run stops where the equal
      // cells begin (8 bytes), though it could go on to the row's end (9).
      {{{'a', 3}, {'b', 3}, {'c', 3}, {'d', 3}, {'d', 3}, {'d', 3}, {'d', 3}},
       {0x82, 3, 'a', 'b', 'c', 0xC3, 'd', 3}},
  };
  for (const Case& c : cases) {
    ByteVector out;
    CompressXbinRow(c.row.data(), int(c.row.size()), out);
    EXPECT_EQ(out, c.encoded) << c.row.size();
  }
}

TEST(Xbin, ReadsEachRunType) {
  ByteVector file = Header(4, 3, 16, kXbinCompressed);
  Append(file, {0x01, 'a', 1, 'b', 2, 0x41, 'c', 3, 4});  // raw pair of cells; same character
  Append(file, {0x83, 5, 'w', 'x', 'y', 'z'});             // same attribute
  Append(file, {0xC1, 'q', 6, 0x01, 'r', 7, 's', 8});      // same cell twice, then raw
  const Picture picture = Load(file).picture;
  ASSERT_EQ(picture.Rows(), 3);
  const Cell want[3][4] = {{{'a', 1}, {'b', 2}, {'c', 3}, {'c', 4}},
                           {{'w', 5}, {'x', 5}, {'y', 5}, {'z', 5}},
                           {{'q', 6}, {'q', 6}, {'r', 7}, {'s', 8}}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(picture.Get(column + 1, row + 1), want[row][column]) << column << "," << row;
}

TEST(Xbin, RunsPastTheRowEndGoOnAndPastTheHeightAreDropped) {
  ByteVector file = Header(3, 2, 16, kXbinCompressed);
  Append(file, {0xC4, 'x', 1, 0xC7, 'y', 2});  // 5 cells over the row end, then more than fit
  const Picture picture = Load(file).picture;
  ASSERT_EQ(picture.Rows(), 2);
  EXPECT_EQ(picture.Get(2, 2), (Cell{'x', 1}));
  EXPECT_EQ(picture.Get(3, 2), (Cell{'y', 2}));
}

TEST(Xbin, ShortImageLoadsWhatItHasAndSaysSo) {
  ByteVector file = Header(2, 3, 16, 0);
  Append(file, {'a', 1, 'b', 2, 'c'});
  const LoadedPicture loaded = Load(file);
  ASSERT_EQ(loaded.picture.Rows(), 1);
  EXPECT_EQ(loaded.picture.Get(2, 1), (Cell{'b', 2}));
  ASSERT_EQ(loaded.notes.size(), 1u);
  EXPECT_EQ(loaded.notes[0], "the image ends after 1 of its 3 rows");
}

// Every combination of the flags, on the same 2 x 1 image.
TEST(Xbin, ReadsEveryFlagCombination) {
  for (int flags = 0; flags < 32; ++flags) {
    const bool palette = flags & kXbinPalette, font = flags & kXbinFont;
    const bool compressed = flags & kXbinCompressed, wide = flags & kXbin512Characters;
    if (wide && !font) continue;  // 512 characters need a font
    SCOPED_TRACE(flags);
    ByteVector file = Header(2, 1, 8, uint8_t(flags));
    if (palette)
      for (int i = 0; i < 48; ++i) file.push_back(uint8_t(i + 100));  // above 63: six bits kept
    if (font)
      for (int i = 0; i < (wide ? 512 : 256) * 8; ++i) file.push_back(uint8_t(i / 8 + 1));
    if (compressed) Append(file, {0x41, 'z', 3, 4});
    else Append(file, {'z', 3, 'z', 4});

    const LoadedPicture loaded = Load(file);
    EXPECT_EQ(loaded.picture.Get(1, 1), (Cell{'z', 3}));
    EXPECT_EQ(loaded.picture.Get(2, 1), (Cell{'z', 4}));
    EXPECT_EQ(loaded.ownColours, palette || font);
    EXPECT_EQ(loaded.palette[20 * 3 + 1], palette ? uint8_t((6 * 3 + 1 + 100) & 63) : 9);  // colour 6
    EXPECT_EQ(loaded.palette[6 * 3], 9);
    // Eight rows of each glyph, blank below; of 512, the first 256.
    EXPECT_EQ(loaded.font[255 * 16 + 7], font ? 0 : 0x81);  // glyph 255 holds 256 (wrapped)
    EXPECT_EQ(loaded.font[254 * 16 + 7], font ? 255 : 0x81);
    EXPECT_EQ(loaded.font[254 * 16 + 8], font ? 0 : 0x81);
    EXPECT_EQ(loaded.notes.size(), std::size_t(font) + std::size_t(wide));  // 8 rows; 512
  }
}

TEST(Xbin, FontsOfOtherHeights) {
  for (int height : {1, 16, 32}) {
    SCOPED_TRACE(height);
    ByteVector file = Header(1, 1, height, kXbinFont);
    for (int code = 0; code < 256; ++code)
      for (int row = 0; row < height; ++row) file.push_back(uint8_t(row + 1));
    Append(file, {'a', 7});
    const LoadedPicture loaded = Load(file);
    for (int row = 0; row < 16; ++row)
      EXPECT_EQ(loaded.font[0x41 * 16 + std::size_t(row)], row < height ? row + 1 : 0) << row;
    EXPECT_EQ(loaded.notes.size(), height != 16 ? 1u : 0u);
  }
}

// An 8-row font of 512 characters: cells are 8 lines, attribute bit 3 takes the second half,
// and an XBin written back keeps both.
TEST(Xbin, FontHeightAndBothHalvesOfA512CharacterFont) {
  ByteVector file = Header(2, 1, 8, kXbinFont | kXbin512Characters);
  for (int half = 0; half < 2; ++half)
    for (int code = 0; code < 256; ++code)
      for (int row = 0; row < 8; ++row) file.push_back(half == 0 ? 0x11 : 0x22);
  Append(file, {'a', 0x07, 'a', 0x0F});
  const LoadedPicture loaded = Load(file);
  EXPECT_EQ(loaded.fontHeight, 8);
  ASSERT_TRUE(loaded.highFont);
  EXPECT_EQ(loaded.font['a' * 16], 0x11);
  EXPECT_EQ((*loaded.highFont)['a' * 16], 0x22);

  // Drawn: 8 lines a cell, the second cell (bit 3 set) in the second half's glyph.
  RenderOptions options{8, 1, false, loaded.fontHeight, &*loaded.highFont};
  TextRowPainter painter(loaded.picture, loaded.font, options);
  EXPECT_EQ(painter.Height(), 8);
  painter.Draw(1);
  const uint8_t* line = painter.Line(7);
  EXPECT_EQ(line[3], 7);   // 0x11: the fourth dot of the first glyph
  EXPECT_EQ(line[8 + 2], 15);  // 0x22: the third dot of the second
  EXPECT_EQ(line[8 + 3], 0);

  ByteVector again;
  ASSERT_TRUE(EncodeXbin(loaded.picture, loaded.palette, loaded.font, again, loaded.fontHeight,
                         &*loaded.highFont).ok());
  const auto header = ParseXbinHeader(again);
  EXPECT_EQ(header->fontHeight, 8);
  EXPECT_TRUE(header->flags & kXbin512Characters);
  const LoadedPicture back = Load(again);
  EXPECT_EQ(back.font, loaded.font);
  EXPECT_EQ(*back.highFont, *loaded.highFont);
}

TEST(Xbin, RefusesWhatIsNoXbin) {
  struct Case {
    ByteVector file;
    const char* error;
  };
  ByteVector shortFont = Header(1, 1, 16, kXbinFont);
  shortFont.resize(shortFont.size() + 4000);
  const Case cases[] = {
      {{'X', 'B', 'I', 'N', 0x1A, 1, 0, 1, 0, 16}, "not an XBin file (it does not begin with XBIN)"},
      {testing::Bytes("XBIM\x1A\x01\x00\x01\x00\x10\x00"), "not an XBin file (it does not begin with XBIN)"},
      {Header(1, 1, 0, kXbinFont), "its font height 0 is not 1 to 32"},
      {Header(1, 1, 33, kXbinFont), "its font height 33 is not 1 to 32"},
      {Header(4097, 1, 16, 0), "the picture is 4097 columns wide, more than 4096"},
      {shortFont, "the file ends inside its palette or font"},
  };
  for (const Case& c : cases) {
    FormatResult result;
    const LoadedPicture loaded = Load(c.file, &result);
    EXPECT_EQ(result.error, c.error);
    EXPECT_FALSE(loaded.ownColours);
  }
  // Without the font flag the font height does not matter.
  ByteVector noFont = Header(1, 1, 0, 0);
  Append(noFont, {'k', 1});
  EXPECT_EQ(Load(noFont).picture.Get(1, 1), (Cell{'k', 1}));
}

TEST(Xbin, LoadDispatchTakesTheExtensionInAnyCase) {
  EXPECT_EQ(FormatForName("DIR/PIC.XB").read, FormatForName("pic.xb").read);
  EXPECT_NE(FormatForName("PIC.XB").read, FormatForName("PIC.ANS").read);
  ASSERT_TRUE(FormatNamed("xb"));
  EXPECT_EQ(FormatNamed("xb")->read, FormatForName("PIC.XB").read);
}

TEST(Corpus, XbinFilesLoadWhole) {
  const auto dir = CorpusDir() / "xb";
  if (CorpusDir().empty() || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    LoadedPicture loaded;
    const FormatResult result = LoadPicture(path, FormatForName(path), loaded);
    ASSERT_TRUE(result.ok()) << result.error;
    const auto header = ParseXbinHeader(testing::ReadBytes(path));
    ASSERT_TRUE(header);
    // Every row there, and no data left over past the last: the runs were read as meant.
    EXPECT_EQ(loaded.picture.Rows(), header->height);
    EXPECT_EQ(loaded.picture.Width(), header->width);
    EXPECT_TRUE(loaded.notes.empty()) << loaded.notes.front();
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Written back, every real XBin is no larger than it was, and the same.
TEST(Corpus, XbinFilesComeBackNoLarger) {
  const auto dir = CorpusDir() / "xb";
  if (CorpusDir().empty() || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    LoadedPicture loaded;
    ASSERT_TRUE(LoadPicture(path, FormatForName(path), loaded).ok());
    const ByteVector original = testing::ReadBytes(path);
    const std::size_t data = FindSauce(original) ? FindSauce(original)->pictureLength : original.size();
    ByteVector again;
    ASSERT_TRUE(EncodeXbin(SizedView(loaded), loaded.palette, loaded.font, again, loaded.fontHeight,
                           loaded.highFont ? &*loaded.highFont : nullptr).ok());
    EXPECT_LE(again.size(), data);
    LoadedPicture back;
    ASSERT_TRUE(DecodePicture(again, *FormatNamed("xb"), back).ok());
    EXPECT_EQ(back.picture.Rows(), loaded.picture.Rows());
    for (int row = 1; row <= loaded.picture.Rows(); ++row)
      ASSERT_TRUE(std::equal(loaded.picture.Row(row), loaded.picture.Row(row) + loaded.picture.Width(),
                             back.picture.Row(row))) << row;
  }
}

// The twins were saved apart and differ where nothing shows: the foreground of a blank, the
// background of a full block.
Cell Visible(Cell cell) {
  if (cell.character == 0x20 || cell.character == 0x00 || cell.character == 0xFF)
    return Cell{0x20, uint8_t(cell.attribute & 0xF0)};
  if (cell.character == 0xDB) return Cell{0xDB, uint8_t(cell.attribute & 0x0F)};
  return cell;
}

TEST(Corpus, CompressedAndRawXbinTwinsShowTheSame) {
  const auto dir = CorpusDir() / "xb";
  const auto compressed = dir / "mkrueger__icy_tools__AK-TORCH.XB";
  const auto raw = dir / "mkrueger__icy_tools__AK-TORCH.uncompressed.xb";
  if (CorpusDir().empty() || !std::filesystem::exists(compressed) || !std::filesystem::exists(raw))
    GTEST_SKIP() << "no corpus";
  LoadedPicture a, b;
  ASSERT_TRUE(LoadPicture(compressed.string(), FormatForName(compressed.string()), a).ok());
  ASSERT_TRUE(LoadPicture(raw.string(), FormatForName(raw.string()), b).ok());
  ASSERT_EQ(a.picture.Rows(), b.picture.Rows());
  for (int row = 1; row <= a.picture.Rows(); ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(Visible(a.picture.Get(column, row)), Visible(b.picture.Get(column, row)))
          << column << "," << row;
}

}  // namespace
}  // namespace kolbrix
