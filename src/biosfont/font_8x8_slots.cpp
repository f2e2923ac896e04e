#include "biosfont/bios_fonts.h"

namespace kolbrix {

const Font& BiosFont8x8InSlots() {
  static const Font slots = [] {
    Font font{};
    const auto& glyphs = BiosFont8x8();
    for (std::size_t g = 0; g < 256; ++g)
      for (std::size_t row = 0; row < 8; ++row) font[g * 16 + row] = glyphs[g * 8 + row];
    return font;
  }();
  return slots;
}

}  // namespace kolbrix
