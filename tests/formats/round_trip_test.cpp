// Write a random page, read it back.
#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/adf.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/bin.h"

namespace kolbrix {
namespace {

// Bytes the reader takes as control codes (and 0x1A ends the stream), so an ANSI file cannot
// carry them as characters; the writer sends every character as it is.
const std::string kAnsiControlBytes("\x08\x09\x0A\x0C\x0D\x1A\x1B", 7);

TEST(RoundTrip, AnsiKeepsEveryCellButTheForegroundOfHeldBackBlanks) {
  for (uint8_t header : {1, 2}) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      auto page = testing::BlankPage();
      testing::FillRandom(*page, 1, 400, seed, kAnsiControlBytes);
      Picture picture;
      DecodeAnsi(EncodeAnsi(*page, header), picture);
      auto read = testing::OnPage(picture);
      for (int row = 1; row <= 400; ++row)
        for (int column = 1; column <= kPageColumns; ++column) {
          const Cell written = page->At(column, row);
          const Cell got = read->At(column, row);
          // A blank on black is sent as a cursor move, a plain space or not at all, so only
          // its character and its black background come back.
          if (written.character == 0x20 && (written.attribute & 0xF0) == 0) {
            ASSERT_EQ(got.character, 0x20) << "seed " << seed << " at " << column << "," << row;
            ASSERT_EQ(got.attribute & 0xF0, 0) << "seed " << seed << " at " << column << "," << row;
          } else {
            ASSERT_EQ(got, written) << "seed " << seed << " at " << column << "," << row;
          }
        }
    }
  }
}

TEST(RoundTrip, BinGivesBackEveryCell) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto page = testing::BlankPage();
    testing::FillRandom(*page, 1, 400, seed);
    page->At(1, 400) = Cell{'x', 0x07};  // the last row written
    Picture picture;
    DecodeBin(EncodeBin(*page), picture);
    auto read = testing::OnPage(picture);
    ASSERT_EQ(read->cells, page->cells) << "seed " << seed;
  }
}

TEST(RoundTrip, AdfGivesBackEveryCellPaletteAndFont) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto page = testing::BlankPage();
    testing::FillRandom(*page, 1, 400, seed);
    page->At(1, 400) = Cell{'x', 0x07};
    Palette palette{};
    Font font{};
    for (std::size_t i = 0; i < 192; ++i) palette[i] = uint8_t((i * seed) % 64);
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = uint8_t(i * seed);
    Palette readPalette{};
    Font readFont{};
    Picture picture;
    DecodeAdf(EncodeAdf(*page, palette, font), picture, readPalette, readFont);
    auto read = testing::OnPage(picture);
    ASSERT_EQ(read->cells, page->cells) << "seed " << seed;
    ASSERT_EQ(readPalette, palette);
    ASSERT_EQ(readFont, font);
  }
}

}  // namespace
}  // namespace kolbrix
