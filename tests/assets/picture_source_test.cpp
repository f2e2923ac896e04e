#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biosfont/bios_fonts.h"
#include "tools/asset_compiler/picture_source.h"

namespace kolbrix::assets {
namespace {

CompileResult Compile(const std::string& source) {
  return CompilePicture(source, BiosFont8x16(), DefaultDacPalette());
}

TEST(PictureSource, CellsPictureFromBothLayers) {
  const auto result = Compile(
      "kind cells\nsize 4 2\ncolour b 1F   # white on blue\ncolour . 07\ncolour # 4E\n\n"
      "chars\n|Hi░▒|\n|☺⌂ █|\n\ncolours\n|bb8C|\n|.#..|\n");
  ASSERT_TRUE(result.ok()) << result.error;
  const std::vector<uint8_t> expected = {'H',  0x1F, 'i',  0x1F, 0xB0, 0x08, 0xB1, 0x0C,
                                         0x01, 0x07, 0x7F, 0x4E, 0x20, 0x07, 0xDB, 0x07};
  EXPECT_EQ(result.picture.bytes, expected);
  EXPECT_EQ(result.picture.width, 4);
  EXPECT_EQ(result.picture.height, 2);
}

TEST(PictureSource, BlankColourLetterAndCrLfLines) {
  const auto result = Compile("size 2 1\r\ncolour   70\r\nchars\r\n|ab|\r\ncolours\r\n|  |\r\n");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.picture.bytes, (std::vector<uint8_t>{'a', 0x70, 'b', 0x70}));
}

TEST(PictureSource, AdfCarriesTheBiosFontAndPaletteUnlessOverridden) {
  const std::string layers = "chars\n|AB|\n|CD|\ncolours\n|12|\n|34|\n";
  const auto plain = Compile("kind adf\nsize 2 2\n" + layers);
  ASSERT_TRUE(plain.ok()) << plain.error;
  const auto& bytes = plain.picture.bytes;
  ASSERT_EQ(bytes.size(), 1u + 192 + 4096 + 8);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.begin() + 193, DefaultDacPalette().begin()));
  EXPECT_TRUE(std::equal(bytes.begin() + 193, bytes.begin() + 4289, BiosFont8x16().begin()));
  EXPECT_EQ(bytes[4289], 'A');
  EXPECT_EQ(bytes[4296], 0x04);

  std::string glyph = "glyph 41\n";
  for (int row = 0; row < 16; ++row) glyph += row == 3 ? "|#......#|\n" : "|........|\n";
  const auto custom =
      Compile("kind adf\nversion 0\ncells 3\nregister 63 1 2 3\n" + glyph + "size 2 2\n" + layers);
  ASSERT_TRUE(custom.ok()) << custom.error;
  const auto& c = custom.picture.bytes;
  ASSERT_EQ(c.size(), 4289u + 6);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1 + 63 * 3], 1);
  EXPECT_EQ(c[3 + 63 * 3], 3);
  EXPECT_EQ(c[193 + 0x41 * 16 + 3], 0x81);
  EXPECT_EQ(c[193 + 0x41 * 16 + 2], 0x00);
  EXPECT_EQ(c[193 + 0x42 * 16 + 5], BiosFont8x16()[0x42 * 16 + 5]);  // other glyphs untouched
  EXPECT_EQ(c[4289 + 4], 'C');
}

TEST(PictureSource, FaultsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"chars\n|a|\n", "line 1: 'size' must come before"},
      {"size 2 1\nchars\n|abc|\ncolours\n|11|\n", "line 3: a chars row holds 2 characters, this one 3"},
      {"size 2 1\nchars\n|ab\n", "line 3: a chars row starts and ends with '|'"},
      {"size 2 1\nchars\n|ab|\ncolours\n|1x|\n", "line 5: colour letter 'x' has no 'colour' line at column 2"},
      {"size 2 1\nchars\n|a€|\ncolours\n|11|\n", "line 3: U+20AC is not a code page 437 character at column 2"},
      {"size 2 2\nchars\n|ab|\n", "line 4: the chars layer ends early: it needs 2 rows, it has 1"},
      {"size 2 1\ncolour x 1G\n", "line 2: the attribute must be hexadecimal"},
      {"size 2 1\ncolour | 07\n", "line 2: '|' cannot be a colour letter"},
      {"size 2 1\nchars\n|ab|\ncolours\n|11|\ncells 1\n", "'cells' is for ADF pictures"},
      {"kind adf\nsize 2 1\nregister 64 0 0 0\n", "line 3: the register must be within 0..63"},
      {"size 2 1\nframe\n", "line 2: unknown statement 'frame'"},
      {"size 2 1\nchars\n|ab|\n", "no 'colours' layer"},
      {"kind adf\nglyph 41\n|#|\n", "line 3: a glyph row holds 8 characters, this one 1"},
      {"size 1 1\nchars\n|\xC3|\n", "line 3: malformed UTF-8"},
  };
  for (const Case& c : cases) {
    const auto result = Compile(c.source);
    EXPECT_NE(result.error.find(c.error), std::string::npos)
        << c.source << "\n gave: " << result.error;
  }
}

}  // namespace
}  // namespace kolbrix::assets
