#pragma once
#include <cstdint>

namespace kolbrix {

// One text-mode cell: the layout of VGA text memory and of every page file.
struct Cell {
  uint8_t character = 0x20;
  uint8_t attribute = 0x07;

  constexpr uint16_t Word() const { return uint16_t(character | (attribute << 8)); }
  static constexpr Cell FromWord(uint16_t word) {
    return Cell{uint8_t(word & 0xFF), uint8_t(word >> 8)};
  }
  friend constexpr bool operator==(Cell, Cell) = default;
};
static_assert(sizeof(Cell) == 2);

inline constexpr Cell kBlankCell{0x20, 0x07};
inline constexpr uint16_t kBlankWord = 0x0720;

constexpr uint8_t Attribute(int foreground, int background) {
  return uint8_t(foreground + 16 * background);
}

}  // namespace kolbrix
