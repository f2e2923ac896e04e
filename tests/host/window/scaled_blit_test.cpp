#include "host/window/scaled_blit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolbrix {
namespace {

// A 3x2 picture of distinct pixels 'a'..'f'.
Frame Small() {
  Frame f;
  f.width = 3, f.height = 2;
  f.pixels = {'a', 'b', 'c', 'd', 'e', 'f'};
  return f;
}

std::string Rows(const std::vector<uint32_t>& out, int pitch) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    text += out[i] ? char(out[i]) : '.';
    if ((i + 1) % std::size_t(pitch) == 0) text += '/';
  }
  return text;
}

TEST(ScaleRows, WholeMultiplesRepeatEachPixel) {
  std::vector<uint32_t> out(8 * 5, 0);
  const RowSpan written = ScaleRows(Small(), {0, 2}, {1, 1, 6, 4}, out.data(), 8);
  EXPECT_EQ(written, (RowSpan{1, 5}));
  EXPECT_EQ(Rows(out, 8), "......../.aabbcc./.aabbcc./.ddeeff./.ddeeff./");
}

TEST(ScaleRows, OnlyTheRowsAskedForAreWritten) {
  std::vector<uint32_t> out(6 * 6, 0);
  const RowSpan written = ScaleRows(Small(), {1, 2}, {0, 0, 6, 6}, out.data(), 6);
  EXPECT_EQ(written, (RowSpan{3, 6}));
  EXPECT_EQ(Rows(out, 6), "....../....../....../ddeeff/ddeeff/ddeeff/");
}

TEST(ScaleRows, UnevenStretchUsesTheNearestPixel) {
  std::vector<uint32_t> out(4 * 3, 0);
  ScaleRows(Small(), {0, 2}, {0, 0, 4, 3}, out.data(), 4);  // 3x2 into 4x3, as for 4:3
  EXPECT_EQ(Rows(out, 4), "aabc/aabc/ddef/");
}

TEST(ChangedRows, FirstToLastDifferingRow) {
  Frame before;
  before.width = 2, before.height = 4;
  before.pixels.assign(8, 1);
  Frame after = before;
  EXPECT_TRUE(ChangedRows(before, after).Empty());
  after.pixels[2] = 5;  // row 1
  after.pixels[7] = 5;  // row 3
  EXPECT_EQ(ChangedRows(before, after), (RowSpan{1, 4}));
  after.height = 3, after.pixels.resize(6);
  EXPECT_EQ(ChangedRows(before, after), (RowSpan{0, 3}));  // a new size changes everything
}

}  // namespace
}  // namespace kolbrix
