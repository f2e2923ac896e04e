#include "biosfont/bios_fonts.h"

namespace kolbrix {

namespace {

// Register n: bits 2,1,0 add 42 to red, green, blue; bits 5,4,3 add 21 to them.
constexpr Palette MakeDefaultDacPalette() {
  Palette p{};
  for (int n = 0; n < 64; ++n) {
    auto level = [n](int primary_bit, int secondary_bit) {
      return static_cast<uint8_t>(((n >> primary_bit) & 1) * 42 + ((n >> secondary_bit) & 1) * 21);
    };
    p[n * 3 + 0] = level(2, 5);
    p[n * 3 + 1] = level(1, 4);
    p[n * 3 + 2] = level(0, 3);
  }
  return p;
}

constexpr Palette kDefaultDacPalette = MakeDefaultDacPalette();

}  // namespace

const Palette& DefaultDacPalette() { return kDefaultDacPalette; }

}  // namespace kolbrix
