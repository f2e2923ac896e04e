#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/builtin_pictures.h"
#include "assets/picture_data.h"

namespace kolbrix {
namespace {

std::string Text(std::span<const Cell> cells, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text += char(cells[std::size_t(row * 80 + column - 1 + i)].character);
  return text;
}

TEST(BuiltinPictures, SizesAndDistinctTitles) {
  std::set<std::vector<uint16_t>> seen;
  for (int n = 1; n <= kTitlePictureCount; ++n) {
    const auto title = TitlePicture(n);
    ASSERT_EQ(title.size(), std::size_t(kFullScreenCells)) << n;
    std::vector<uint16_t> words;
    for (Cell c : title) words.push_back(c.Word());
    EXPECT_TRUE(seen.insert(words).second) << "title " << n << " repeats another";
  }
  EXPECT_EQ(ClosingPicture().size(), std::size_t(kFullScreenCells));
  EXPECT_EQ(QuickPaletteImage().size(), std::size_t(kQuickPaletteCells));
  for (const auto& picture : picture_data::AllPictures()) {
    const std::size_t cells = std::size_t(picture.width * picture.height) * 2;
    if (picture.adf) {
      EXPECT_LE(picture.bytes.size(), 4289 + cells) << picture.name;
      EXPECT_GT(picture.bytes.size(), 4289u) << picture.name;
    } else {
      EXPECT_EQ(picture.bytes.size(), cells) << picture.name;
    }
  }
}

// The closing picture stays on the screen after the program: blinking is on again by then, and
// the prompt comes back on row 23.
TEST(BuiltinPictures, ClosingPictureLeavesThePromptRowsAndDoesNotBlink) {
  const auto closing = ClosingPicture();
  for (std::size_t i = 0; i < closing.size(); ++i) {
    EXPECT_EQ(closing[i].attribute & 0x80, 0) << "cell " << i;
    if (i >= 22 * 80) {
      EXPECT_EQ(closing[i].character, 0x20) << "cell " << i;
    }
  }
}

TEST(BuiltinPictures, QuickPaletteImageHoldsTheFixedTextsAndSwatches) {
  const auto image = QuickPaletteImage();
  EXPECT_NE(Text(image, 0, 1, 43).find("Kolbrix Quick-Pallette"), std::string::npos);
  EXPECT_NE(Text(image, 0, 45, 36).find("Function Key Sets"), std::string::npos);
  EXPECT_EQ(Text(image, 1, 3, 5), "Fore:");
  EXPECT_EQ(Text(image, 3, 3, 5), "Back:");
  EXPECT_EQ(Text(image, 5, 1, 19), " Length : [000/400]");
  EXPECT_EQ(Text(image, 1, 9, 32), std::string(32, ' '));  // the marker rows
  EXPECT_EQ(Text(image, 3, 9, 32), std::string(32, ' '));
  for (int i = 0; i < 16; ++i) {
    const Cell swatch = image[std::size_t(2 * 80 + 8 + 2 * i)];
    if (i == 0) {
      EXPECT_EQ(swatch, (Cell{0xB0, 0x07}));
    } else {
      EXPECT_EQ(swatch, (Cell{0xDB, uint8_t(i)})) << i;
    }
    if (i < 15) {
      EXPECT_EQ(image[std::size_t(2 * 80 + 9 + 2 * i)], (Cell{0xFA, 0x08})) << i;
    }
  }
  for (int row = 1; row <= 5; ++row)  // the set grid is drawn over blank cells
    EXPECT_EQ(Text(image, row, 46, 32), std::string(32, ' ')) << row;
}

}  // namespace
}  // namespace kolbrix
