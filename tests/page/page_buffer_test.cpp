#include "page/page_buffer.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(PageBuffer, BlankRowIgnoresForegroundButNotBackground) {
  PageBuffer page;
  BlankPictureRows(page);
  EXPECT_EQ(FindLastUsedRow(page), 0);
  page.At(40, 12).attribute = 0x0F;  // white on black: still blank
  EXPECT_TRUE(RowIsBlank(page, 12));
  EXPECT_EQ(FindLastUsedRow(page), 0);
  page.At(40, 12).attribute = 0x17;  // grey on blue: used
  EXPECT_EQ(FindLastUsedRow(page), 12);
  page.At(1, 400).character = 'x';
  EXPECT_EQ(FindLastUsedRow(page), 400);
}

TEST(PageBuffer, CellAddressingMatchesScreenLayout) {
  PageBuffer page;
  page.At(3, 2) = Cell{'A', 0x1E};
  EXPECT_EQ(page.Bytes()[2 * 160 + 2 * 2], 'A');
  EXPECT_EQ(page.Bytes()[2 * 160 + 2 * 2 + 1], 0x1E);
}

}  // namespace
}  // namespace kolbrix
