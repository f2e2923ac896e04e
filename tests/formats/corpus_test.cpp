// Pictures made by others, read as the load command reads them and drawn as PNG.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/ansi_reader.h"
#include "formats/picture_loader.h"
#include "formats/png/png_writer.h"
#include "formats/sauce.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;

struct Loaded {
  FormatResult result;
  LoadedPicture file;
  std::unique_ptr<PageBuffer> page;  // as the editor shows it
};

Loaded Load(const fs::path& path) {
  Loaded loaded;
  loaded.file.palette = DefaultDacPalette();
  loaded.file.font = BiosFont8x16();
  loaded.result = LoadPicture(path.string(), FormatForName(path.string()), loaded.file);
  loaded.page = testing::OnPage(loaded.file.picture);
  return loaded;
}

// Whether a row holds the text "SAUCE00" (which only a record drawn as text puts there).
bool HoldsRecordText(PictureView picture, int row) {
  const std::string id = "SAUCE00";
  for (int column = 1; column + int(id.size()) - 1 <= picture.width; ++column) {
    bool same = true;
    for (std::size_t i = 0; i < id.size() && same; ++i)
      same = picture.At(column + int(i), row).character == uint8_t(id[i]);
    if (same) return true;
  }
  return false;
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
    const PictureView picture = loaded.file.picture;
    // The bs-alove pictures draw an older record in black on black as part of the picture.
    if (path.filename().string().find("bs-alove") == std::string::npos) {
      for (int row = 1; row <= picture.rows; ++row)
        ASSERT_FALSE(HoldsRecordText(picture, row)) << path << " row " << row;
    }
    ByteVector png = EncodePicturePng(picture, loaded.file.palette, loaded.file.font, RenderOptions{9, 1});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << path;
    EXPECT_EQ(image.width, 9u * unsigned(picture.width)) << path;
    EXPECT_EQ(image.height, 16u * unsigned(std::max(1, FindLastUsedRow(picture)))) << path;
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
  EXPECT_NE(adf.file.font, BiosFont8x16());  // the file's own glyphs replaced the defaults
}

TEST(Corpus, AdfWithSauceLoadsNoRecordCells) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  const fs::path path = testing::CorpusDir() / "adf/bricas__image-textmode__US-NCPL1.ADF";
  ByteVector file = testing::ReadBytes(path.string());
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
  auto sauce = FindSauce(testing::ReadBytes(
      (testing::CorpusDir() / "ans/ansilove__ansilove.js__blocktronics_acid_trip.ans").string()));
  ASSERT_TRUE(sauce);
  EXPECT_EQ(sauce->record.title, "Blocktronics ACiD Trip");
  EXPECT_EQ(sauce->record.date, "20131005");
  EXPECT_EQ(sauce->record.tInfo1, 80);
  EXPECT_EQ(sauce->record.tInfo2, 3266);
  EXPECT_EQ(sauce->commentLines.size(), 7u);

  // All of its 3266 rows are read, each in its place.
  Loaded tall = Load(testing::CorpusDir() / "ans/ansilove__ansilove.js__blocktronics_acid_trip.ans");
  ASSERT_TRUE(tall.result.ok());
  EXPECT_GE(FindLastUsedRow(tall.file.picture), 3200);
  EXPECT_LE(FindLastUsedRow(tall.file.picture), 3267);
  EXPECT_TRUE(ExceedsPage(tall.file.picture));
}

TEST(Corpus, RecordsWithoutEndOfFileByteAddNoRows) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  for (const char* name : {"ans/ansilove__ansilove.js__ungenannt_blackflag.ans",
                           "ans/blocktronics__moebius__alpha-king-moebius.ans"}) {
    const fs::path path = testing::CorpusDir() / name;
    ByteVector file = testing::ReadBytes(path.string());
    auto sauce = FindSauce(file);
    ASSERT_TRUE(sauce) << name;
    Loaded loaded = Load(path);
    ASSERT_TRUE(loaded.result.ok());
    // The rows the picture data alone gives.
    Picture alone;
    DecodeAnsi(ByteSpan(file).first(sauce->pictureLength), alone);
    EXPECT_EQ(FindLastUsedRow(loaded.file.picture), FindLastUsedRow(alone)) << name;
  }
}

}  // namespace
}  // namespace kolbrix
