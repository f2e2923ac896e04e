#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace kolbrix {

// A picture of pixels in 16 colours, as a VGA's 16-colour graphics modes hold one: a colour
// number per pixel, row after row, and what each number shows as (0xRRGGBB).
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::array<uint32_t, 16> colours{};

  uint8_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  uint32_t ColourAt(int x, int y) const { return colours[At(x, y) & 15]; }
};

}  // namespace kolbrix
