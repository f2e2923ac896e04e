#include "page/palette_font.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(DacTo8Bit, SpreadsSixBitsOverTheFullRangeAndIgnoresTheTopTwo) {
  struct Case {
    uint8_t dac, eightBit;
  };
  const Case cases[] = {{0, 0},     {1, 4},    {16, 65},    {21, 85},   {42, 170},
                        {63, 255}, {64, 0},   {64 + 42, 170}, {0xFF, 255}};
  for (const Case& c : cases) EXPECT_EQ(DacTo8Bit(c.dac), c.eightBit) << int(c.dac);
}

}  // namespace
}  // namespace kolbrix
