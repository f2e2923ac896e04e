#include "host/terminal/sixel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace kolbrix {
namespace {

// What a sixel terminal draws from the bytes, strictly: anything unexpected fails.
struct SixelPicture {
  int width = 0, height = 0;              // the raster attributes
  std::array<std::array<int, 3>, 16> rgb{};  // percentages of registers 0..15
  std::vector<std::vector<int>> pixels;   // the register drawn at y, x; -1 where none was
};

SixelPicture DecodeSixel(const std::string& s) {
  SixelPicture p;
  const std::string head = "\x1bP0;1;0q";
  EXPECT_EQ(s.substr(0, head.size()), head);
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  std::size_t i = head.size();
  auto number = [&] {
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    return n;
  };
  int x = 0, band = 0, colour = 0;
  while (i < s.size() - 2) {
    const char c = s[i++];
    if (c == '"') {
      number(), ++i, number(), ++i;  // the pixel aspect
      p.width = number(), ++i, p.height = number();
      p.pixels.assign(std::size_t(p.height), std::vector<int>(std::size_t(p.width), -1));
    } else if (c == '#') {
      colour = number();
      EXPECT_LT(colour, 16);
      if (s[i] == ';') {
        ++i;
        EXPECT_EQ(number(), 2) << "RGB colours";
        for (int k = 0; k < 3; ++k) ++i, p.rgb[std::size_t(colour)][std::size_t(k)] = number();
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0, band += 6;
    } else {
      int count = 1;
      char sixel = c;
      if (c == '!') count = number(), sixel = s[i++];
      EXPECT_GE(sixel, 0x3F);
      EXPECT_LE(sixel, 0x7E);
      for (int k = 0; k < count; ++k, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if ((sixel - 0x3F) & (1 << bit)) {
            EXPECT_LT(band + bit, p.height);
            EXPECT_LT(x, p.width);
            if (band + bit >= p.height || x >= p.width) continue;
            int& pixel = p.pixels[std::size_t(band + bit)][std::size_t(x)];
            EXPECT_EQ(pixel, -1) << "drawn twice at " << x << "," << band + bit;
            pixel = colour;
          }
    }
  }
  return p;
}

TEST(Sixel, EveryPixelIsDrawnInItsColourOnce) {
  PixelImage image;
  image.width = 37, image.height = 29;  // neither a multiple of six rows
  std::mt19937 random(3);
  for (int i = 0; i < image.width * image.height; ++i)
    image.pixels.push_back(uint8_t(i % 5 == 0 ? random() % 16 : 7));  // runs and changes
  for (int c = 0; c < 16; ++c) image.colours[std::size_t(c)] = uint32_t(c * 0x111111);
  image.colours[15] = 0xFF8000;

  struct Case {
    int top, rows, columns;
  };
  for (const Case& c : {Case{0, 29, 37}, Case{5, 13, 20}, Case{20, 40, 37}}) {
    const SixelPicture shown = DecodeSixel(EncodeSixel(image, c.top, c.rows, c.columns));
    const int rows = std::min(c.rows, image.height - c.top);
    ASSERT_EQ(shown.width, c.columns);
    ASSERT_EQ(shown.height, rows);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < c.columns; ++x)
        ASSERT_EQ(shown.pixels[std::size_t(y)][std::size_t(x)], image.At(x, c.top + y))
            << "top " << c.top << ": " << x << "," << y;
    EXPECT_EQ(shown.rgb[15], (std::array<int, 3>{100, 50, 0}));
    EXPECT_EQ(shown.rgb[1], (std::array<int, 3>{7, 7, 7}));  // 0x11 of 255
  }
}

}  // namespace
}  // namespace kolbrix
