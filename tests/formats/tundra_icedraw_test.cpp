// The TundraDraw and iCEDraw readers.
#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/bin.h"
#include "formats/icedraw.h"
#include "formats/tundra.h"

namespace kolbrix {
namespace {

using testing::Bytes;

ByteVector Tundra(std::initializer_list<uint8_t> commands) {
  ByteVector data = Bytes("\x18TUNDRA24");
  data.insert(data.end(), commands);
  return data;
}

// The colour a text colour shows as, through the palette's register for it.
std::array<uint8_t, 3> Shown(const Palette& palette, int colour) {
  const uint8_t* r = &palette[std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3];
  return {r[0], r[1], r[2]};
}

TEST(Tundra, CommandsTable) {
  struct Case {
    const char* name;
    ByteVector data;
    int column, row;
    uint8_t character;
    std::array<uint8_t, 3> foreground, background;  // 6-bit, as the palette then holds them
  };
  const Case cases[] = {
      {"foreground", Tundra({2, 'A', 0, 0xFF, 0xFF, 0xFF}), 1, 1, 'A', {63, 63, 63}, {0, 0, 0}},
      {"background", Tundra({4, 'B', 0, 0x00, 0x00, 0xAA}), 1, 1, 'B', {42, 42, 42}, {0, 0, 42}},
      {"both", Tundra({6, 'C', 0, 0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60}), 1, 1, 'C', {4, 8, 12},
       {16, 20, 24}},
      {"position", Tundra({1, 0, 0, 0, 2, 0, 0, 0, 5, 'x'}), 6, 3, 'x', {42, 42, 42}, {0, 0, 0}},
      {"plain characters follow on", Tundra({'a', 'b', 2, 'c', 0, 0xFF, 0, 0}), 3, 1, 'c',
       {63, 0, 0}, {0, 0, 0}},
      {"row wraps at 80", Tundra({1, 0, 0, 0, 0, 0, 0, 0, 79, 'y', 'z'}), 1, 2, 'z', {42, 42, 42},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Picture page;
    Palette palette = DefaultDacPalette();
    TundraResult result = DecodeTundra(c.data, page, palette);
    ASSERT_TRUE(result.result.ok()) << c.name;
    EXPECT_TRUE(result.ownColours) << c.name;
    const Cell cell = page.Get(c.column, c.row);
    EXPECT_EQ(cell.character, c.character) << c.name;
    EXPECT_EQ(Shown(palette, cell.attribute & 0x0F), c.foreground) << c.name;
    EXPECT_EQ(Shown(palette, cell.attribute >> 4), c.background) << c.name;
  }
}

TEST(Tundra, ColoursGoWhereTheyLookAlike) {
  // Pure red and a dim grey take the text colours nearest them, and the registers get the file's
  // colours exactly.
  Picture page;
  Palette palette = DefaultDacPalette();
  ASSERT_TRUE(DecodeTundra(Tundra({2, 'r', 0, 0xFF, 0, 0, 2, 'g', 0, 0x50, 0x50, 0x50}), page,
                           palette).ownColours);
  EXPECT_EQ(page.Get(1, 1).attribute, 0x04);
  EXPECT_EQ(page.Get(2, 1).attribute, 0x08);
  EXPECT_EQ(Shown(palette, 4), (std::array<uint8_t, 3>{63, 0, 0}));
  EXPECT_EQ(Shown(palette, 8), (std::array<uint8_t, 3>{20, 20, 20}));
}

TEST(Tundra, MoreThanSixteenColoursTakeTheNearestOfThePalette) {
  std::initializer_list<uint8_t> none = {};
  ByteVector data = Tundra(none);
  for (int i = 0; i < 20; ++i) data.insert(data.end(), {2, 'a', 0, uint8_t(i * 12), 0, 0});
  data.insert(data.end(), {2, 'w', 0, 0xF0, 0xF0, 0xF0});
  Picture page;
  Palette palette = DefaultDacPalette();
  TundraResult result = DecodeTundra(data, page, palette);
  ASSERT_TRUE(result.result.ok());
  EXPECT_FALSE(result.ownColours);
  EXPECT_EQ(palette, DefaultDacPalette());
  EXPECT_EQ(page.Get(1, 1).attribute, 0x00);   // black
  EXPECT_EQ(page.Get(20, 1).attribute, 0x04);  // 228, 0, 0: red
  EXPECT_EQ(page.Get(21, 1).attribute, 0x0F);  // white
}

TEST(Tundra, BrokenFiles) {
  Picture page;
  Palette palette = DefaultDacPalette();
  EXPECT_FALSE(DecodeTundra(Bytes("\x18TUNDRA2"), page, palette).result.ok());
  EXPECT_FALSE(DecodeTundra(Bytes("ANSI text"), page, palette).result.ok());
  // A command cut off by the end draws nothing; a place beyond the cell budget is dropped and
  // does not make the picture grow.
  EXPECT_TRUE(DecodeTundra(Tundra({'a', 6, 'b', 0, 1}), page, palette).result.ok());
  EXPECT_EQ(page.Get(1, 1).character, 'a');
  EXPECT_EQ(page.Get(2, 1), kBlankCell);
  EXPECT_TRUE(DecodeTundra(Tundra({1, 0x7F, 0, 0, 0, 0, 0, 0, 0, 'c'}), page, palette).result.ok());
  EXPECT_EQ(page.Rows(), 0);
}

ByteVector Idf(int right, std::initializer_list<uint8_t> cells) {
  ByteVector data = {0x04, '1', '.', '4', 0, 0, 0, 0, uint8_t(right), uint8_t(right >> 8), 0, 0};
  data.insert(data.end(), cells);
  for (int i = 0; i < 4096; ++i) data.push_back(uint8_t(i % 7));
  for (int i = 0; i < 48; ++i) data.push_back(uint8_t(i + 10));
  return data;
}

TEST(IceDraw, CellsRunsFontAndPalette) {
  Picture page;
  Palette palette = DefaultDacPalette();
  Font font{};
  ASSERT_TRUE(DecodeIdf(Idf(79, {'h', 0x1F, 'i', 0x8C, 1, 0, 3, 0, 0xDB, 0x04, '!', 0x07}), page,
                        palette, font).ok());
  const Cell expected[] = {{'h', 0x1F}, {'i', 0x8C}, {0xDB, 0x04}, {0xDB, 0x04},
                           {0xDB, 0x04}, {'!', 0x07}, kBlankCell};
  for (int column = 1; column <= 7; ++column)
    EXPECT_EQ(page.Get(column, 1), expected[column - 1]) << column;
  EXPECT_EQ(font[100], 100 % 7);
  EXPECT_EQ(Shown(palette, 0), (std::array<uint8_t, 3>{10, 11, 12}));
  EXPECT_EQ(Shown(palette, 6), (std::array<uint8_t, 3>{28, 29, 30}));   // register 20
  EXPECT_EQ(Shown(palette, 15), (std::array<uint8_t, 3>{55, 56, 57}));  // register 63
}

TEST(IceDraw, RowsAreTheWindowsWidth) {
  Picture page;
  Palette palette = DefaultDacPalette();
  Font font{};
  ASSERT_TRUE(DecodeIdf(Idf(2, {'a', 7, 'b', 7, 'c', 7, 'd', 7}), page, palette, font).ok());
  EXPECT_EQ(page.Get(3, 1).character, 'c');
  EXPECT_EQ(page.Get(1, 2).character, 'd');
  EXPECT_FALSE(DecodeIdf(Bytes("\x04" "1.4"), page, palette, font).ok());
  // A run cut off by the font is not read into it.
  page = Picture();
  ASSERT_TRUE(DecodeIdf(Idf(79, {'x', 7, 1, 0, 0xFF}), page, palette, font).ok());
  EXPECT_EQ(page.Get(2, 1), kBlankCell);
}

// Real files: the TundraDraw twin of a BIN picture shows the same cells in the same colours;
// the iCEDraw files decode into whole rows with their own colours.
TEST(TundraIceDrawCorpus, LoadWithoutGarbage) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  const auto dir = testing::CorpusDir();
  Picture tnd;
  Palette palette = DefaultDacPalette();
  TundraResult result =
      DecodeTundra(testing::ReadBytes((dir / "tnd/ansilove__ansilove__bs-alove.tnd").string()), tnd, palette);
  ASSERT_TRUE(result.result.ok()) << result.result.error;
  EXPECT_TRUE(result.ownColours);
  Picture bin;
  DecodeBin(testing::ReadBytes((dir / "bin/ansilove__ansilove__bs-alove.bin").string()), bin);
  const Palette vga = DefaultDacPalette();
  int cells = 0, sameCharacter = 0, sameColours = 0;
  for (int row = 1; row <= 59; ++row)
    for (int column = 1; column <= 80; ++column) {
      const Cell t = tnd.Get(column, row), b = bin.Get(column, row);
      ++cells;
      if (t.character != b.character) continue;
      ++sameCharacter;
      auto near = [&](int tc, int bc) {
        const auto x = Shown(palette, tc), y = Shown(vga, bc);
        for (int k = 0; k < 3; ++k)
          if (std::abs(x[std::size_t(k)] - y[std::size_t(k)]) > 1) return false;
        return true;
      };
      const bool blank = b.character == 0x20 || b.character == 0x00;
      if ((blank || near(t.attribute & 0x0F, b.attribute & 0x0F)) &&
          near(t.attribute >> 4, b.attribute >> 4))
        ++sameColours;
    }
  EXPECT_GE(sameCharacter * 1000, cells * 999);
  EXPECT_EQ(sameColours, sameCharacter);

  for (const char* name : {"idf/bricas__image-textmode__MD-XMAS.IDF", "idf/bricas__image-textmode__test1.idf"}) {
    Picture page;
    Palette idfPalette = DefaultDacPalette();
    Font font = BiosFont8x16();
    ASSERT_TRUE(DecodeIdf(testing::ReadBytes((dir / name).string()), page, idfPalette, font).ok()) << name;
    EXPECT_GE(FindLastUsedRow(page), 1) << name;
    // A run read as cells would leave its marker, 01 00, on the page.
    for (int row = 1; row <= page.Rows(); ++row)
      for (int column = 1; column <= page.Width(); ++column) {
        const Cell cell = page.Get(column, row);
        ASSERT_FALSE(cell.character == 1 && cell.attribute == 0) << name;
      }
  }
  Picture test1;
  Font font{};
  ASSERT_TRUE(DecodeIdf(testing::ReadBytes((dir / "idf/bricas__image-textmode__test1.idf").string()), test1,
                        palette, font).ok());
  EXPECT_EQ(test1.Get(1, 1), (Cell{'t', 0x07}));
  EXPECT_EQ(test1.Get(4, 1), (Cell{'t', 0x04}));
  EXPECT_EQ(test1.Get(80, 1), (Cell{0x00, 0x07}));
  EXPECT_EQ(test1.Get(1, 2), kBlankCell);
}

}  // namespace
}  // namespace kolbrix
