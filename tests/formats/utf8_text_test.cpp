// ANSI files written in UTF-8 by today's terminal editors: one cell a character.
#include "formats/utf8_text.h"

#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"

namespace kolbrix {
namespace {

using testing::Bytes;

LoadedPicture Read(const std::string& file, TextEncoding encoding = TextEncoding::kAuto) {
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  const ByteVector bytes = Bytes(file);
  EXPECT_TRUE(DecodePicture(bytes, *FormatNamed("ans"), loaded, LoadSettings{0, false, encoding}).ok());
  return loaded;
}

std::string Row(const Picture& picture, int row, int columns) {
  std::string text;
  for (int column = 1; column <= columns; ++column) text += char(picture.Get(column, row).character);
  return text;
}

TEST(Utf8Text, CharactersBecomeTheirGlyphs) {
  struct Case {
    const char* name;
    std::string file;
    std::string row1;  // code page 437
    TextEncoding encoding = TextEncoding::kAuto;
  };
  const Case cases[] = {
      {"blocks and letters", "\u2588\u2580\u2584 \u00E9\u00F1", "\xDB\xDF\xDC \x82\xA4"},
      {"box drawing", "\u2554\u2550\u2557", "\xC9\xCD\xBB"},
      // Block elements code page 437 lacks: the nearest block or shade.
      {"eighths, quadrants, triangles", "\u2582\u2583\u2586\u2594\u25E4\u259A", "\xDC\xDC\xDB\xDF\xDF\xB1"},
      // Glyphs whose bytes are controls are characters here: an arrow, not an escape.
      {"control glyphs", "\u2190\u2192\u263A", "\x1B\x1A\x01"},
      {"colour sequences stay", "\x1B[1;33m\u2588\x1B[0mA", "\xDB" "A"},
      // Named UTF-8: by itself, a file of characters no glyph shows is taken for code page 437.
      {"no glyph", "a\u4E2Db", "a?b", TextEncoding::kUtf8},
  };
  for (const Case& c : cases) {
    const LoadedPicture loaded = Read(c.file, c.encoding);
    EXPECT_EQ(Row(loaded.picture, 1, int(c.row1.size())), c.row1) << c.name;
    EXPECT_EQ(FindLastUsedRow(loaded.picture), 1) << c.name;
  }
  EXPECT_EQ(Read("\x1B[1;33m\u2588").picture.Get(1, 1).attribute, 0x0E);
  const LoadedPicture unknown = Read("a\u4E2D\u4E2Db", TextEncoding::kUtf8);
  ASSERT_EQ(unknown.notes.size(), 1u);
  EXPECT_EQ(unknown.notes[0], "2 of its UTF-8 characters have no glyph in code page 437: drawn as ?");
}

// A line of exactly the width and its line end are one row, as a terminal wraps.
TEST(Utf8Text, AFullLineAndItsEndAreOneRow) {
  std::string full;
  for (int i = 0; i < 80; ++i) full += "\u2588";
  const Picture picture = Read(full + "\r\n" + full + "\r\nend").picture;
  EXPECT_EQ(picture.Get(80, 1).character, 0xDB);
  EXPECT_EQ(picture.Get(80, 2).character, 0xDB);
  EXPECT_EQ(Row(picture, 3, 3), "end");
  // A longer line still wraps.
  EXPECT_EQ(Read(full + "\u2588x").picture.Get(2, 2).character, 'x');
}

TEST(Utf8Text, WhenAFileIsUtf8) {
  const std::string e = "\u00E9";  // bytes C3 A9: also "├⌐" in code page 437
  struct Case {
    const char* name;
    ByteVector file;
    TextEncoding encoding;
    bool utf8;
  };
  ByteVector withFont = Bytes(e);
  SauceBytes record = BuildSauceRecord("t", "a", "g", "20240101", 2,
                                       SaucePicture{SauceFormat::kAnsi, 80, 1});
  withFont.insert(withFont.end(), record.begin(), record.end());
  ByteVector withoutFont = Bytes(e);
  record = BuildSauceRecord("t", "a", "g", "20240101", 2);  // no kind of its own, no font
  withoutFont.insert(withoutFont.end(), record.begin(), record.end());
  const Case cases[] = {
      {"valid, beyond ASCII", Bytes(e), TextEncoding::kAuto, true},
      {"ASCII alone", Bytes("abc"), TextEncoding::kAuto, false},
      {"not valid", Bytes("\xDB\xDB"), TextEncoding::kAuto, false},
      // Code page 437 that pairs up as UTF-8: blocks and shades give Arabic digits.
      {"valid, but in no glyph", Bytes("\xDB\xB0\xDB\xB1"), TextEncoding::kAuto, false},
      {"cut at the end", Bytes("a\xC3"), TextEncoding::kAuto, false},
      {"a record naming a font", withFont, TextEncoding::kAuto, false},
      {"a record naming none", withoutFont, TextEncoding::kAuto, true},
      {"code page 437 asked for", Bytes(e), TextEncoding::kCp437, false},
      {"UTF-8 asked for", Bytes("\xDB"), TextEncoding::kUtf8, true},
  };
  for (const Case& c : cases) {
    PictureInput input(c.file);
    input.PreferEncoding(c.encoding);
    EXPECT_EQ(IsUtf8Text(input), c.utf8) << c.name;
  }
  EXPECT_EQ(Row(Read(e, TextEncoding::kCp437).picture, 1, 2), "\xC3\xA9");
  EXPECT_EQ(Row(Read(e).picture, 1, 1), "\x82");
}

// Split anywhere, the bytes give the same cells.
TEST(Utf8Text, BlocksOfAnySize) {
  const std::string file = "\x1B[31m\u2588\u00E9\u4E2D\x1B[0m\u2190end";
  const Picture whole = Read(file, TextEncoding::kUtf8).picture;
  for (std::size_t split = 0; split <= file.size(); ++split) {
    Picture picture;
    AnsiReader reader(picture, DefaultDacPalette(), false, true);
    Utf8Text text(reader);
    text.Feed(Bytes(file.substr(0, split)));
    text.Feed(Bytes(file.substr(split)));
    text.Finish();
    ASSERT_EQ(Row(picture, 1, 7), Row(whole, 1, 7)) << split;
    ASSERT_EQ(picture.Get(1, 1).attribute, whole.Get(1, 1).attribute) << split;
  }
}

}  // namespace
}  // namespace kolbrix
