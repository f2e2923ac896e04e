// Every row of the writer table, as the save menu and kolconv use it: encode, then read back.
#include "formats/picture_writers.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/control_glyphs.h"
#include "formats/picture_loader.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {
namespace {

using testing::Text;

// Characters every format carries as text: no control bytes, which the ANSI streams cannot hold.
Picture SamplePicture(int width, int rows, uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(width);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= width; ++column) {
      uint8_t c = random() % 4 == 0 ? 0x20 : uint8_t(0x20 + random() % 0xDF);
      if (c == 0x7F) c = 0xDB;
      const uint8_t a = random() % 3 == 0 ? 0x07 : uint8_t(random());
      picture.At(column, row) = Cell{c, a};
    }
  picture.At(width, rows) = Cell{'Z', 0x1E};
  return picture;
}

// A text stream draws a space by its background alone.
bool ShowsAlike(Cell written, Cell read) {
  if (written.character != 0x20) return written == read;
  return read.character == 0x20 && (read.attribute & 0xF0) == (written.attribute & 0xF0);
}

// The cells of the source exports' array, from the character and colour constants.
Picture SourceCells(const std::string& text, const std::string& arrayStart) {
  std::vector<uint8_t> values;
  for (std::size_t i = text.find(arrayStart) + arrayStart.size(); i < text.size();) {
    if (text.compare(i, 4, "''''") == 0) {  // Pascal's apostrophe
      values.push_back('\'');
      i += 4;
    } else if (text[i] == '\'') {
      values.push_back(uint8_t(text[i + 1]));
      i += 3;
    } else if (text.compare(i, 2, "0x") == 0) {
      values.push_back(uint8_t(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
      i += 4;
    } else if (text[i] == '#' || std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (text[i] == '#') ++i;
      std::size_t length = 0;
      values.push_back(uint8_t(std::stoi(text.substr(i), &length)));
      i += length;
    } else {
      ++i;
    }
  }
  Picture picture;
  EXPECT_EQ(values.size(), std::size_t(2 * kPageColumns * kPictureRows));
  for (std::size_t cell = 0; cell + 1 < values.size(); cell += 2)
    picture.At(int(cell / 2 % kPageColumns) + 1, int(cell / 2 / kPageColumns) + 1) =
        Cell{values[cell], values[cell + 1]};
  return picture;
}

// The characters a terminal shows for UTF-8 text, its escape sequences left out.
Picture Utf8Characters(const std::string& text, int width) {
  Picture picture(width);
  int row = 1, column = 1;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\x1B') {
      i = text.find('m', i) + 1;
    } else if (text[i] == '\n') {
      ++row, column = 1, ++i;
    } else {
      const Utf8Character c = DecodeUtf8(std::string_view(text).substr(i));
      picture.At(column++, row).character = UnicodeToCp437(c.codePoint).value_or('?');
      i += c.length;
    }
  }
  return picture;
}

struct ReadBack {
  Picture picture;
  bool colours = true;  // the cells' attributes came back too
  int columns = kPageColumns;  // that came back
  LoadedPicture loaded;
};

ReadBack Read(const PictureWriter& writer, const ByteVector& bytes, int width) {
  ReadBack back;
  const std::string name = writer.name;
  if (name == "c" || name == "pas" || name == "asm") {
    // The assembler's array starts after its label's line.
    back.picture = SourceCells(Text(bytes), name == "c" ? "{" : name == "pas" ? "= (" : ":\r\n");
    return back;
  }
  if (name == "utf8") {
    back.picture = Utf8Characters(Text(bytes), width);
    back.colours = false;
    return back;
  }
  ByteVector file = bytes;
  const PictureFormat* format = FormatNamed(name);
  if (name == "asc") {
    // Column 80 is left out: a full line and its line end would make two rows.
    format = FormatNamed("ans");
    back.colours = false;
    back.columns = kPageColumns - 1;
  }
  if (name == "exe") {
    format = FormatNamed("ans");
    file.erase(file.begin(), file.begin() + kViewerStubSize);
  }
  EXPECT_NE(format, nullptr) << name;
  back.loaded.palette = DefaultDacPalette();
  back.loaded.font = BiosFont8x16();
  EXPECT_TRUE(DecodePicture(file, *format, back.loaded, LoadSettings{width, false}).ok()) << name;
  back.picture = std::move(back.loaded.picture);
  return back;
}

// Pictures of 80 columns, and of fewer and more, as the formats of 80-column rows hold them:
// padded with blanks or cut.
TEST(PictureWriters, EveryRowReadsBackWhatItWrote) {
  Palette palette = DefaultDacPalette();
  for (std::size_t i = 0; i < 64 * 3; ++i) palette[i] = uint8_t((i * 7) % 64);
  Font font = BiosFont8x16();
  font[0x41 * 16] = 0x5A;
  Picture narrow(4);
  narrow.At(1, 1) = Cell{'A', 0x1E};
  narrow.At(2, 1) = Cell{'B', 0x1E};
  narrow.At(1, 2) = Cell{'C', 0x4F};
  narrow.At(4, 2) = Cell{'D', 0x4F};
  const Picture samples[] = {SamplePicture(kPageColumns, 30, 7), narrow, SamplePicture(100, 5, 3)};
  for (const Picture& sample : samples) {
    for (const PictureWriter& writer : PictureWriters()) {
      const std::string name = writer.name + std::string(" ") + std::to_string(sample.Width());
      const Picture picture = writer.reach == WriterReach::kAnyWidth
                                  ? CroppedPicture(sample, sample.Width())
                                  : CroppedPicture(sample, kPageColumns);
      const int rows = FindLastUsedRow(picture);
      WriteOptions options;
      options.identifier = "PIC";
      const EncodedPicture encoded = writer.encode(sample, palette, font, options);
      ASSERT_TRUE(encoded.error.empty()) << name << ": " << encoded.error;
      ASSERT_FALSE(encoded.bytes.empty()) << name;
      const ReadBack back = Read(writer, encoded.bytes, picture.Width());
      // What a format cannot keep it names, with the number of cells that change.
      const int named = encoded.notice.empty() ? 0 : std::stoi(encoded.notice);
      int differences = 0;
      for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= std::min(back.columns, picture.Width()); ++column) {
          const Cell written = picture.Get(column, row);
          const Cell read = back.picture.Get(column, row);
          const bool alike =
              back.colours ? ShowsAlike(written, read) : written.character == read.character;
          if (!alike && differences++ < 3 && named == 0)
            ADD_FAILURE() << name << " at " << column << "," << row << ": wrote "
                          << int(written.character) << "/" << int(written.attribute) << ", read "
                          << int(read.character) << "/" << int(read.attribute);
        }
      EXPECT_LE(differences, named) << name << ": " << encoded.notice;
      EXPECT_EQ(FindLastUsedRow(back.picture), rows) << name;
      if (writer.screenColours) {
        EXPECT_TRUE(back.loaded.ownColours) << name;
        EXPECT_EQ(back.loaded.font, font) << name;
        for (int colour = 0; colour < 16; ++colour) {
          const std::size_t reg = kColourRegisterMap[std::size_t(colour)] * 3u;
          EXPECT_EQ(back.loaded.palette[reg + 1], palette[reg + 1]) << name << " colour " << colour;
        }
      }
    }
  }
}

// The glyphs of control bytes go into text streams as they are, counted, or as look-alikes
// that read back whole.
TEST(PictureWriters, ControlGlyphsAreCountedOrMadeSafe) {
  const std::string controls("\x08\x09\x0A\x0C\x0D\x1A\x1B\x00", 8);
  const std::string row = "menu " + controls + " back";
  Picture picture(kPageColumns);
  for (std::size_t i = 0; i < row.size(); ++i) picture.At(int(i) + 1, 1) = Cell{uint8_t(row[i]), 0x07};
  picture.At(1, 2) = Cell{'x', 0x07};
  const Palette palette = DefaultDacPalette();
  const Font font = BiosFont8x16();
  for (const PictureWriter& writer : PictureWriters()) {
    if (!writer.rawText) continue;
    const std::string name = writer.name;
    const EncodedPicture raw = writer.encode(picture, palette, font, {});
    EXPECT_NE(raw.notice.find("8 cells hold control glyphs, which other programs obey"), std::string::npos)
        << name << ": " << raw.notice;
    WriteOptions safe;
    safe.safeControls = true;
    const EncodedPicture made = writer.encode(picture, palette, font, safe);
    EXPECT_EQ(made.notice.find("control"), std::string::npos) << name;
    const ReadBack back = Read(writer, made.bytes, kPageColumns);
    std::string expected = "menu ";
    for (char c : controls) expected += char(SafeGlyph(uint8_t(c)));
    expected += " back";
    std::string got;
    for (int column = 1; column <= int(expected.size()); ++column)
      got += char(back.picture.Get(column, 1).character);
    EXPECT_EQ(got, expected) << name;
    EXPECT_EQ(back.picture.Get(1, 2).character, 'x') << name;
  }
  // The look-alikes are themselves no controls.
  for (int c = 0; c < 256; ++c) EXPECT_FALSE(IsControlGlyph(SafeGlyph(uint8_t(c)))) << c;
}

TEST(PictureWriters, TheSaveMenuAndKolconvFindTheRows) {
  std::set<char> keys;
  std::set<std::string> names;
  for (const PictureWriter& writer : PictureWriters()) {
    EXPECT_EQ(WriterNamed(writer.name), &writer);
    EXPECT_TRUE(names.insert(writer.name).second) << writer.name;
    if (writer.menuKey != 0) {
      EXPECT_EQ(WriterForMenuKey(writer.menuKey), &writer);
      EXPECT_TRUE(keys.insert(writer.menuKey).second) << writer.menuKey;
    }
    EXPECT_EQ(writer.extension[0], '.') << writer.name;
    EXPECT_NE(writer.encode, nullptr) << writer.name;
  }
  EXPECT_EQ(keys.size(), 13u);  // the menu's thirteen formats
  EXPECT_EQ(WriterNamed("ANSI"), WriterNamed("ans"));
  EXPECT_EQ(WriterNamed("Renegade"), WriterNamed("an1"));
  EXPECT_EQ(WriterNamed(""), nullptr);
  EXPECT_EQ(WriterNamed("png"), nullptr);  // an image, drawn by the PNG writer
  EXPECT_EQ(WriterForMenuKey('Q'), nullptr);
}

}  // namespace
}  // namespace kolbrix
