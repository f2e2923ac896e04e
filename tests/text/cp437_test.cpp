#include "text/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kolbrix {
namespace {

TEST(Cp437, EveryByteHasAPrintableGlyphThatLeadsBackToIt) {
  std::vector<char32_t> seen;  // 0x00 shows as a blank, like 0x20
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(uint8_t(c));
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "byte " << c;
    if (c != 0) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), u), 0) << "byte " << c;
      EXPECT_EQ(UnicodeToCp437(u), uint8_t(c)) << "byte " << c;
      seen.push_back(u);
    }
  }
  EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'\u2302');
  EXPECT_EQ(Cp437ToUnicode(0xB0), U'\u2591');
  EXPECT_EQ(Cp437ToUnicode(0xDB), U'\u2588');
  EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
  std::string utf8;
  AppendCp437AsUtf8(utf8, 0xC9);
  AppendCp437AsUtf8(utf8, 'a');
  EXPECT_EQ(utf8, "\xe2\x95\x94" "a");
  EXPECT_EQ(Utf8LengthOfCp437(0xC9), 3);
  EXPECT_EQ(Utf8LengthOfCp437(0x82), 2);
  EXPECT_EQ(Utf8LengthOfCp437(0x00), 1);
}

TEST(Cp437, CodePointsWithoutAByteOfTheirOwn) {
  struct Case {
    char32_t codePoint;
    std::optional<uint8_t> expected;
  };
  const Case cases[] = {
      {U' ', 0x20},                       // never the blank 0x00
      {U'\u03B2', 0xE1},                  // Greek beta: the sharp s
      {U'\u03BC', 0xE6},                  // Greek mu: the micro sign
      {U'\u2126', 0xEA},                  // ohm sign: omega
      {U'\u2211', 0xE4},                  // n-ary sum: sigma
      {U'\u2208', 0xEE},                  // element of: epsilon
      {U'\u00D8', 0xED},                  // O with stroke: phi
      {U'\0', std::nullopt},
      {U'\x01', std::nullopt},            // a control code is not its glyph
      {U'\x1B', std::nullopt},
      {U'\x7F', std::nullopt},
      {U'\u20AC', std::nullopt},          // euro sign
      {U'\U0001F600', std::nullopt},
      {char32_t(0x110000), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnicodeToCp437(c.codePoint), c.expected) << "U+" << std::hex << uint32_t(c.codePoint);
}

}  // namespace
}  // namespace kolbrix
