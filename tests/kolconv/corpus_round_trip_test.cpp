// Every real picture through kolconv into ANS, BIN, XB, ADF and PCB, and read back: the same
// cells, rows, colours and glyphs, or what the format cannot hold named on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "biosfont/bios_fonts.h"
#include "formats/control_glyphs.h"
#include "formats/format_test_support.h"
#include "formats/picture_loader.h"
#include "formats/picture_rows.h"
#include "kolconv/conversion.h"

namespace kolbrix::kolconv {
namespace {

namespace fs = std::filesystem;

LoadedPicture Loaded(const fs::path& path) {
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  loaded.font = BiosFont8x16();
  EXPECT_TRUE(LoadPicture(path.string(), FormatForName(path.string()), loaded).ok()) << path;
  return loaded;
}

// The cells as the format holds them: 80 columns for the text and ADF formats, control glyphs
// as their look-alikes in text (--safe-controls), PCBoard's colours 00 and FF as blanks.
Picture Expected(LoadedPicture& original, const PictureWriter& writer) {
  const PictureView sized = SizedView(original);
  // A BIN's width in its record is twice a number: an odd one gains a blank column.
  const int width = writer.reach != WriterReach::kAnyWidth ? kPageColumns
                    : writer.sauce == SauceFormat::kBin   ? (sized.width + 1) / 2 * 2
                                                          : sized.width;
  Picture picture = CroppedPicture(sized, width);
  picture.Truncate(sized.height);
  for (int row = 1; row <= picture.Rows(); ++row) {
    Cell* cells = picture.Row(row);
    for (int column = 0; column < picture.Width(); ++column) {
      Cell& cell = cells[column];
      if (writer.rawText) cell.character = SafeGlyph(cell.character);
      if (writer.name == std::string("pcb") && (cell.attribute == 0x00 || cell.attribute == 0xFF))
        cell.character = 0x20;
    }
  }
  return picture;
}

// A text stream draws a space by its background alone.
bool Alike(Cell want, Cell got, bool text) {
  if (!text || want.character != 0x20) return want == got;
  return got.character == 0x20 && (got.attribute & 0xF0) == (want.attribute & 0xF0);
}

bool PaletteDiffers(const Palette& palette) {
  const Palette vga = DefaultDacPalette();
  for (uint8_t reg : kColourRegisterMap)
    if (!std::equal(vga.begin() + reg * 3, vga.begin() + reg * 3 + 3, palette.begin() + reg * 3))
      return true;
  return false;
}

bool Names(const std::vector<std::string>& notes, const std::string& what) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const std::string& note) { return note.find(what) != std::string::npos; });
}

TEST(CorpusRoundTrip, EveryPictureReadsBackThroughAnsBinXbAdfPcb) {
  const fs::path corpus = testing::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus (KOLBRIX_SHARED not set or absent)";
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::recursive_directory_iterator(corpus))
    if (entry.is_regular_file() && entry.path().filename() != "README.md") inputs.push_back(entry);
  std::sort(inputs.begin(), inputs.end());
  testing::TempDir out;
  int checked = 0;
  for (const char* name : {"ans", "bin", "xb", "adf", "pcb"}) {
    const PictureWriter& writer = *WriterNamed(name);
    Options options;
    options.to = OutputFormat{&writer};
    options.crop = true;
    options.safeControls = true;
    for (const fs::path& input : inputs) {
      const std::string label = std::string(name) + " " + input.filename().string();
      const std::string output = out / ("out." + std::string(name));
      fs::remove(output);
      LoadedPicture work;
      const ConversionResult result = ConvertPicture(options, input.string(), output, work);
      ASSERT_EQ(result.error, "") << label;
      LoadedPicture original = Loaded(input);
      LoadedPicture back = Loaded(output);
      const Picture want = Expected(original, writer);
      const bool text = writer.rawText;

      // The rows the file says, blank ones too.
      EXPECT_EQ(PictureRows(back), std::max(want.Rows(), LastShownRow(want))) << label;
      int differences = 0;
      for (int row = 1; row <= want.Rows() && differences < 3; ++row)
        for (int column = 1; column <= want.Width() && differences < 3; ++column) {
          const Cell w = want.Get(column, row), g = back.picture.Get(column, row);
          if (!Alike(w, g, text)) {
            ++differences;
            ADD_FAILURE() << label << " at " << column << "," << row << ": "
                          << int(w.character) << "/" << int(w.attribute) << " came back "
                          << int(g.character) << "/" << int(g.attribute);
          }
        }
      EXPECT_EQ(back.picture.Width(), want.Width()) << label;

      // Colours and glyphs: kept where the format has a place for them, else named.
      const bool ownPalette = PaletteDiffers(original.palette);
      const bool ownFont = original.font != BiosFont8x16();
      if (writer.screenColours) {
        for (uint8_t reg : kColourRegisterMap)
          EXPECT_TRUE(std::equal(original.palette.begin() + reg * 3,
                                 original.palette.begin() + reg * 3 + 3,
                                 back.palette.begin() + reg * 3)) << label << " register " << int(reg);
        const bool wholeFont = writer.sauce == SauceFormat::kXbin ||
                               (original.fontHeight == 16 && !original.highFont);
        if (wholeFont) {
          EXPECT_EQ(back.font, original.font) << label;
        } else {
          EXPECT_TRUE(Names(result.notes, "font")) << label;
        }
        if (writer.sauce == SauceFormat::kXbin) {
          EXPECT_EQ(back.fontHeight, original.fontHeight) << label;
          EXPECT_EQ(back.highFont.has_value(), original.highFont.has_value()) << label;
        }
      } else {
        if (ownPalette) {
          EXPECT_TRUE(Names(result.notes, "its own palette is left out")) << label;
        }
        if (ownFont) {
          EXPECT_TRUE(Names(result.notes, "its own font is left out")) << label;
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 5 * 50);
}

}  // namespace
}  // namespace kolbrix::kolconv
