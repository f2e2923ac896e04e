#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kolbrix {

// Colours a file gave as red, green and blue (or as one of 256), which a cell's attribute
// holds only as the nearest of the 16 text colours: kept beside the cells for the outputs
// that can draw them (images, 24-bit text). Empty until a file gives one.
class DirectColours {
 public:
  // 0xRRGGBB with this bit set; 0 where the cell's attribute gives the colour.
  static constexpr uint32_t kGiven = 0x01000000;
  static constexpr uint32_t Rgb(int red, int green, int blue) {
    return kGiven | uint32_t(red & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF);
  }

  void Reset(int width) {
    width_ = width;
    Clear();
  }
  void Clear() {
    foreground_.clear();
    background_.clear();
  }
  bool Empty() const { return foreground_.empty(); }

  // column 1..width, row 1..
  void Set(int column, int row, uint32_t foreground, uint32_t background);
  uint32_t Foreground(int column, int row) const { return At(foreground_, column, row); }
  uint32_t Background(int column, int row) const { return At(background_, column, row); }

 private:
  std::size_t Index(int column, int row) const {
    return std::size_t(row - 1) * std::size_t(width_) + std::size_t(column - 1);
  }
  uint32_t At(const std::vector<uint32_t>& colours, int column, int row) const {
    const std::size_t i = Index(column, row);
    return i < colours.size() ? colours[i] : 0;
  }

  friend class DirectPalette;
  int width_ = 80;
  std::vector<uint32_t> foreground_, background_;
};

// The colours of an image of up to 256: the 16 text colours, then the direct colours of a
// picture in the order they first come, as many as fit; the rest take the nearest of those.
class DirectPalette {
 public:
  static constexpr int kTextColours = 16;
  static constexpr int kLimit = 256;
  explicit DirectPalette(const DirectColours& colours);
  // The image colour of a direct colour.
  uint8_t IndexOf(uint32_t rgb) const;
  const std::vector<uint32_t>& Colours() const { return colours_; }  // 16 onwards, 0xRRGGBB
  // Direct colours that did not fit and take the nearest of those that did.
  int Nearest() const { return nearest_; }

 private:
  std::vector<uint32_t> colours_;
  std::vector<std::pair<uint32_t, uint8_t>> indexes_;  // sorted by colour
  int nearest_ = 0;
};

}  // namespace kolbrix
