#include "biosfont/bios_fonts.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolbrix {
namespace {

std::vector<uint8_t> Glyph16(int code) {
  const auto& f = BiosFont8x16();
  return {f.begin() + code * 16, f.begin() + code * 16 + 16};
}

std::vector<uint8_t> Glyph8(int code) {
  const auto& f = BiosFont8x8();
  return {f.begin() + code * 8, f.begin() + code * 8 + 8};
}

TEST(BiosFont8x16, KnownGlyphs) {
  EXPECT_EQ(Glyph16(0x41), (std::vector<uint8_t>{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                                 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}));
  // The IBM shapes keep the eighth column clear, where look-alike fonts draw into it.
  EXPECT_EQ(Glyph16('0'), (std::vector<uint8_t>{0x00, 0x00, 0x38, 0x6C, 0xC6, 0xC6, 0xD6, 0xD6,
                                                0xC6, 0xC6, 0x6C, 0x38, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Glyph16('M'), (std::vector<uint8_t>{0x00, 0x00, 0xC6, 0xEE, 0xFE, 0xFE, 0xD6, 0xC6,
                                                0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Glyph16('m'), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0xEC, 0xFE, 0xD6,
                                                0xD6, 0xD6, 0xD6, 0xC6, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Glyph16(0xDB), std::vector<uint8_t>(16, 0xFF));
  EXPECT_EQ(Glyph16(0x20), std::vector<uint8_t>(16, 0x00));
  EXPECT_EQ(Glyph16(0x00), std::vector<uint8_t>(16, 0x00));
  // Upper half block: top 7 rows set in the 16-row cell, the rest clear.
  const auto half = Glyph16(0xDF);
  EXPECT_EQ(half[0], 0xFF);
  EXPECT_EQ(half[15], 0x00);
  // Light shade is neither blank nor solid.
  const auto light = Glyph16(0xB0);
  EXPECT_NE(light, std::vector<uint8_t>(16, 0x00));
  EXPECT_NE(light, std::vector<uint8_t>(16, 0xFF));
}

TEST(BiosFont8x8, KnownGlyphs) {
  EXPECT_EQ(Glyph8(0x41), (std::vector<uint8_t>{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
  // The IBM BIOS shapes, not those of the CGA's character ROM.
  EXPECT_EQ(Glyph8('S'), (std::vector<uint8_t>{0x78, 0xCC, 0xE0, 0x70, 0x1C, 0xCC, 0x78, 0x00}));
  EXPECT_EQ(Glyph8(';'), (std::vector<uint8_t>{0x00, 0x30, 0x30, 0x00, 0x00, 0x30, 0x30, 0x60}));
  EXPECT_EQ(Glyph8(0xDB), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(Glyph8(0x20), std::vector<uint8_t>(8, 0x00));
  EXPECT_EQ(Glyph8(0x00), std::vector<uint8_t>(8, 0x00));
  // The 8x8 table is its own, not the top half of the 8x16 one.
  const auto tall_a = Glyph16(0x41);
  EXPECT_NE(Glyph8(0x41), std::vector<uint8_t>(tall_a.begin(), tall_a.begin() + 8));
}

TEST(DefaultDacPalette, StandardRegisters) {
  struct Case {
    int reg;
    uint8_t r, g, b;
  };
  const Case cases[] = {
      {0, 0, 0, 0},     {1, 0, 0, 42},    {2, 0, 42, 0},    {3, 0, 42, 42},   {7, 42, 42, 42},
      {20, 42, 21, 0},  {56, 21, 21, 21}, {57, 21, 21, 63}, {63, 63, 63, 63}, {64, 0, 0, 0},
      {255, 0, 0, 0},
  };
  const auto& p = DefaultDacPalette();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reg);
    EXPECT_EQ(p[c.reg * 3 + 0], c.r);
    EXPECT_EQ(p[c.reg * 3 + 1], c.g);
    EXPECT_EQ(p[c.reg * 3 + 2], c.b);
  }
  for (int i = 64 * 3; i < 768; ++i) ASSERT_EQ(p[i], 0) << "byte " << i;
}

}  // namespace
}  // namespace kolbrix
