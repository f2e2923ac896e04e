#pragma once
// A PNG read back with libpng's simplified API, for checking the pictures the program draws.
#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kolbrix::testing {

struct DecodedImage {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::array<uint8_t, 3> Pixel(int x, int y) const {
    const uint8_t* p = &rgb[std::size_t((y * width + x) * 3)];
    return {p[0], p[1], p[2]};
  }
};

inline DecodedImage DecodePng(const std::vector<uint8_t>& png) {
  DecodedImage image;
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&reader, png.data(), png.size())) return image;
  reader.format = PNG_FORMAT_RGB;
  image.width = int(reader.width);
  image.height = int(reader.height);
  image.rgb.resize(PNG_IMAGE_SIZE(reader));
  image.ok = png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr) != 0;
  return image;
}

}  // namespace kolbrix::testing
