// Pictures made by others, read as the load command reads them and drawn as PNG.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/picture_loader.h"
#include "formats/png/png_writer.h"
#include "formats/sauce.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;

struct Loaded {
  FormatResult result;
  std::unique_ptr<PageBuffer> page = testing::BlankPage();
  Palette palette = DefaultDacPalette();
  Font font = BiosFont8x16();
};

Loaded Load(const fs::path& path) {
  Loaded loaded;
  loaded.result =
      LoadPicture(path.string(), ReaderForName(path.string()), *loaded.page, loaded.palette, loaded.font);
  return loaded;
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(testing::CorpusDir()))
    if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Corpus, EveryFileLoadsAndDrawsAsPng) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus (KOLBRIX_SHARED not set or absent)";
  auto files = CorpusFiles();
  ASSERT_GT(files.size(), 50u);
  for (const fs::path& path : files) {
    Loaded loaded = Load(path);
    ASSERT_TRUE(loaded.result.ok()) << path << ": " << loaded.result.error;
    EXPECT_TRUE(RowIsBlank(*loaded.page, 401)) << path;  // nothing written past the page
    ByteVector png = EncodePicturePng(*loaded.page, loaded.palette, loaded.font, RenderOptions{9, 1});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << path;
    EXPECT_EQ(image.width, 720u) << path;
    EXPECT_EQ(image.height, 16u * std::max(1, FindLastUsedRow(*loaded.page))) << path;
    png_image_free(&image);
  }
}

TEST(Corpus, BinAndAdfTwinsHoldTheSameCells) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  Loaded bin = Load(testing::CorpusDir() / "bin/ansilove__ansilove__bs-alove.bin");
  Loaded adf = Load(testing::CorpusDir() / "adf/ansilove__ansilove__bs-alove.adf");
  ASSERT_TRUE(bin.result.ok() && adf.result.ok());
  EXPECT_EQ(FindLastUsedRow(*bin.page), 59);
  EXPECT_EQ(bin.page->cells, adf.page->cells);
  EXPECT_NE(adf.font, BiosFont8x16());  // the file's own glyphs replaced the defaults
}

TEST(Corpus, AdfWithSauceLoadsNoRecordCells) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  const fs::path path = testing::CorpusDir() / "adf/bricas__image-textmode__US-NCPL1.ADF";
  ByteVector file = testing::ReadFile(path.string());
  auto sauce = FindSauce(file);
  ASSERT_TRUE(sauce);
  EXPECT_EQ(sauce->record.title, "Necropolis");
  const std::size_t rows = (sauce->pictureLength - 4289) / 160;
  ASSERT_EQ(rows, 91u);
  Loaded adf = Load(path);
  ASSERT_TRUE(adf.result.ok());
  EXPECT_LE(FindLastUsedRow(*adf.page), 91);
  EXPECT_EQ(adf.page->At(1, 92), kBlankCell);
}

TEST(Corpus, SauceRecordsOfOthers) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  auto sauce = FindSauce(testing::ReadFile(
      (testing::CorpusDir() / "ans/ansilove__ansilove.js__blocktronics_acid_trip.ans").string()));
  ASSERT_TRUE(sauce);
  EXPECT_EQ(sauce->record.title, "Blocktronics ACiD Trip");
  EXPECT_EQ(sauce->record.date, "20131005");
  EXPECT_EQ(sauce->record.tInfo1, 80);
  EXPECT_EQ(sauce->record.tInfo2, 3266);
  EXPECT_EQ(sauce->commentLines.size(), 7u);
}

}  // namespace
}  // namespace kolbrix
