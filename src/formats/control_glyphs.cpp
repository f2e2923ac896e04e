#include "formats/control_glyphs.h"

#include <algorithm>

namespace kolbrix {

bool IsControlGlyph(uint8_t character) {
  switch (character) {
    case 0x00: case 0x08: case 0x09: case 0x0A: case 0x0C: case 0x0D: case 0x1A: case 0x1B:
      return true;
    default:
      return false;
  }
}

uint8_t SafeGlyph(uint8_t character) {
  switch (character) {
    case 0x00: return 0x20;
    case 0x08: return 0xDB;  // ◘ a bullet cut out of a block
    case 0x09: return 'o';   // ○
    case 0x0A: return 0xDB;  // ◙
    case 0x0C: return 0x0B;  // ♀ as ♂
    case 0x0D: return 0x0E;  // ♪ as ♫
    case 0x1A: return 0x10;  // → as ►
    case 0x1B: return 0x11;  // ← as ◄
    default: return character;
  }
}

std::size_t CountControlGlyphs(PictureView picture) {
  std::size_t count = 0;
  for (int row = 1; row <= picture.rows; ++row) {
    const Cell* cells = picture.Row(row);
    count += std::size_t(std::count_if(cells, cells + picture.width,
                                       [](Cell cell) { return IsControlGlyph(cell.character); }));
  }
  return count;
}

PictureView TextCells::view() const {
  if (!copy_) return view_;
  PictureView copy = copy_->View();
  copy.height = view_.height;
  return copy;
}

TextCells::TextCells(PictureView picture, bool safe) : view_(picture) {
  const std::size_t count = CountControlGlyphs(picture);
  if (!safe || count == 0) {
    raw_ = count;
    return;
  }
  copy_ = CroppedPicture(picture, picture.width);
  for (int row = 1; row <= copy_->Rows(); ++row) {
    Cell* cells = copy_->Row(row);
    for (int column = 0; column < picture.width; ++column)
      cells[column].character = SafeGlyph(cells[column].character);
  }
}

}  // namespace kolbrix
