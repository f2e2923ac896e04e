// Conversions as a user runs them, each fault of a conversion shown by the smallest file.
#include <gtest/gtest.h>

#include <functional>

#include "biosfont/bios_fonts.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/xbin.h"
#include "kolconv/kolconv_fixture.h"

namespace kolbrix {
namespace {

using testing::Kolconv;
using testing::ReadText;
using testing::Spit;

// A file as the formats library reads it back, by its extension.
LoadedPicture ReadBack(const std::filesystem::path& path, int columns = 0) {
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  loaded.font = BiosFont8x16();
  EXPECT_TRUE(LoadPicture(path.string(), FormatForName(path.string()), loaded,
                          LoadSettings{columns, false}).ok()) << path;
  return loaded;
}

std::string RowText(const Picture& picture, int row, int columns) {
  std::string text;
  for (int column = 1; column <= columns; ++column) text += char(picture.Get(column, row).character);
  return text;
}

// A headerless ANSI picture stays on its rows however often it is converted.
TEST_F(Kolconv, RoundTripsKeepTheFirstRow) {
  Spit(dir_ / "a.ans", "Hello\r\nWorld\r\n");
  for (int round = 1; round <= 3; ++round) {
    ASSERT_EQ(Run("--ansi-header none a.ans -o b.ans").status, 0);
    ASSERT_EQ(Run("--ansi-header none b.ans -o a.ans --force").status, 0);
  }
  const LoadedPicture back = ReadBack(dir_ / "a.ans");
  EXPECT_EQ(RowText(back.picture, 1, 5), "Hello");
  EXPECT_EQ(FindLastUsedRow(back.picture), 2);
  EXPECT_EQ(ReadText(dir_ / "a.ans"), "Hello\r\nWorld\r\n");
}

// Pictures narrower than 80 columns, in every format of 80-column rows: each row on its own.
TEST_F(Kolconv, NarrowPicturesArePaddedToEightyColumns) {
  Spit(dir_ / "s.ans", "\x1B[2J\x1B[HAB\r\nCD");
  for (const char* format : {"ans", "asc", "adf", "pcb", "avt", "wwv", "an1", "exe", "c"}) {
    const std::string out = std::string("s.") + format;
    const Outcome o = Run("--columns 4 s.ans --to " + std::string(format) + " -o " + out);
    ASSERT_EQ(o.status, 0) << format << ": " << o.err;
    if (std::string(format) == "exe" || std::string(format) == "c") continue;  // no reader
    const LoadedPicture back = ReadBack(dir_ / out);
    EXPECT_EQ(back.picture.Width(), 80) << format;
    EXPECT_EQ(RowText(back.picture, 1, 4), "AB  ") << format;
    EXPECT_EQ(RowText(back.picture, 2, 4), "CD  ") << format;
    EXPECT_EQ(FindLastUsedRow(back.picture), 2) << format;
  }
  // The export holds the page: the picture's top-left corner, blank around it.
  const std::string c = ReadText(dir_ / "s.c");
  EXPECT_NE(c.find("'A', 0x07,  'B', 0x07,  ' ', 0x07"), std::string::npos);
}

// BIN of another width than 80 says its width in a SAUCE record (twice the FileType); an odd
// width gets a blank column, and says so.
TEST_F(Kolconv, BinOfAnyWidthKeepsItInItsRecord) {
  struct Case {
    int columns;
    int stored;  // the width read back
    const char* note;
  };
  for (const Case c : {Case{4, 4, ""}, Case{5, 6, "a blank column makes it 6 wide"}, Case{80, 80, ""}}) {
    Spit(dir_ / "n.ans", "\x1B[2JABC\r\nxyz");
    const Outcome o = Run("--columns " + std::to_string(c.columns) + " n.ans --to bin -o n.bin");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err.find(c.note) != std::string::npos, true) << c.columns << ": " << o.err;
    const LoadedPicture back = ReadBack(dir_ / "n.bin");
    EXPECT_EQ(back.picture.Width(), c.stored) << c.columns;
    EXPECT_EQ(back.sauce.has_value(), c.columns != 80) << c.columns;
    EXPECT_EQ(RowText(back.picture, 2, 3), "xyz") << c.columns;
  }
}

// The input's record goes on with the picture, into every format that has a place for one;
// the switches replace its fields; what has no place is named.
TEST_F(Kolconv, TheInputsSauceRecordIsKept) {
  SauceToWrite record;
  record.title = "A Title Longer Than 25 Chars";
  record.author = "Artist";
  record.group = "Group";
  record.date = "19960305";
  record.comments = {"first comment", "second"};
  record.picture = SaucePicture{SauceFormat::kAnsi, 80, 1, true, false, false};
  const ByteVector trailer = BuildSauceTrailer(record, 10);
  Spit(dir_ / "r.ans", "\x1B[2JHi there" + std::string(trailer.begin(), trailer.end()));
  for (const char* format : {"ans", "asc", "bin", "adf", "xb", "pcb", "avt"}) {
    const std::string out = std::string("r.") + format;
    ASSERT_EQ(Run("r.ans -o " + out).status, 0) << format;
    const auto found = FindSauce(testing::ReadBytes(dir_ / out));
    ASSERT_TRUE(found) << format;
    EXPECT_EQ(found->record.title, record.title) << format;
    EXPECT_EQ(found->record.author, "Artist") << format;
    EXPECT_EQ(found->record.group, "Group") << format;
    EXPECT_EQ(found->record.date, "19960305") << format;
    EXPECT_EQ(found->commentLines, record.comments) << format;
  }
  // Its display fields stay unless a switch says how the picture is drawn.
  EXPECT_EQ(FindSauce(testing::ReadBytes(dir_ / "r.ans"))->record.flags, 0x05);  // iCE, 9 dots
  ASSERT_EQ(Run("r.ans --dots 8 --sauce-title New -o d.ans").status, 0);
  const auto changed = FindSauce(testing::ReadBytes(dir_ / "d.ans"));
  EXPECT_EQ(changed->record.flags, 0x03);
  EXPECT_EQ(changed->record.title, "New");
  EXPECT_EQ(changed->record.author, "Artist");
  ASSERT_EQ(Run("r.ans --no-sauce -o none.ans").status, 0);
  EXPECT_FALSE(FindSauce(testing::ReadBytes(dir_ / "none.ans")));
  const Outcome lost = Run("r.ans -o r.pas");
  EXPECT_EQ(lost.status, 0);
  EXPECT_NE(lost.err.find("r.ans: its SAUCE record is left out: pas output has no place for one"),
            std::string::npos) << lost.err;
}

// A palette and font of the picture's own are named when the output cannot hold them.
TEST_F(Kolconv, ColoursAndGlyphsLeftOutAreNamed) {
  Picture picture(80);
  picture.At(1, 1) = Cell{'a', 0x01};
  picture.At(2, 1) = Cell{'b', 0x07};
  Palette palette = DefaultDacPalette();
  palette[1 * 3] = 63;  // colour 1 made red
  Font font = BiosFont8x16();
  font['a' * 16 + 3] ^= 0xFF;
  ByteVector xbin;
  ASSERT_TRUE(EncodeXbin(picture, palette, font, xbin).ok());
  Spit(dir_ / "own.xb", std::string(xbin.begin(), xbin.end()));
  const Outcome bin = Run("own.xb -o own.bin");
  EXPECT_NE(bin.err.find("own.xb: its own palette is left out (bin output has none): 1 of its 16 "
                         "colours differ from the VGA's, in 1 cells"), std::string::npos) << bin.err;
  EXPECT_NE(bin.err.find("own.xb: its own font is left out (bin output has none)"),
            std::string::npos) << bin.err;
  // Formats that hold them say nothing; UTF-8 draws the colours but has no glyphs.
  EXPECT_EQ(Run("own.xb -o own.adf").err, "");
  const Outcome utf8 = Run("own.xb --to utf8 -o own.utf8");
  EXPECT_EQ(utf8.err.find("palette"), std::string::npos) << utf8.err;
  EXPECT_NE(utf8.err.find("its own font is left out"), std::string::npos) << utf8.err;
}

// A BIN's arrows in ANSI: as they are, counted, or as look-alikes that read back whole.
TEST_F(Kolconv, ControlGlyphsAreCountedOrMadeSafe) {
  std::string bin;
  for (char c : std::string("a\x1A" "b\x1B" "c")) bin += std::string{c, '\x07'};
  bin.resize(160, '\0');
  for (std::size_t i = 10; i < 160; i += 2) bin[i] = ' ', bin[i + 1] = '\x07';
  Spit(dir_ / "arrows.bin", bin);
  const Outcome raw = Run("arrows.bin -o raw.ans");
  EXPECT_NE(raw.err.find("arrows.bin: 2 cells hold control glyphs, which other programs obey "
                         "(--safe-controls writes look-alikes)"), std::string::npos) << raw.err;
  const Outcome safe = Run("arrows.bin --safe-controls -o safe.ans");
  EXPECT_EQ(safe.err, "");
  EXPECT_EQ(RowText(ReadBack(dir_ / "safe.ans").picture, 1, 5), "a\x10" "b\x11" "c");
}

// A terminal editor's UTF-8 picture: one cell a character, unless told it is code page 437.
TEST_F(Kolconv, Utf8InputIsOneCellACharacter) {
  Spit(dir_ / "u.ans", "caf\u00E9 \u2588\u2582");
  ASSERT_EQ(Run("u.ans -o auto.bin").status, 0);
  EXPECT_EQ(RowText(ReadBack(dir_ / "auto.bin").picture, 1, 7), "caf\x82 \xDB\xDC");
  ASSERT_EQ(Run("--input-encoding cp437 u.ans -o cp437.bin").status, 0);
  EXPECT_EQ(RowText(ReadBack(dir_ / "cp437.bin").picture, 1, 5), "caf\xC3\xA9");
  const Outcome bad = Run("--input-encoding latin1 u.ans -o x.bin");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--input-encoding takes cp437, utf8 or auto, not 'latin1'"),
            std::string::npos) << bad.err;
}

}  // namespace
}  // namespace kolbrix
