#include "page/palette_font.h"

namespace kolbrix {

std::array<uint8_t, 48> TextColours(const Palette& palette) {
  std::array<uint8_t, 48> rgb{};
  for (int colour = 0; colour < 16; ++colour)
    for (int c = 0; c < 3; ++c)
      rgb[std::size_t(colour * 3 + c)] =
          DacTo8Bit(palette[std::size_t(kColourRegisterMap[std::size_t(colour)] * 3 + c)]);
  return rgb;
}

}  // namespace kolbrix
