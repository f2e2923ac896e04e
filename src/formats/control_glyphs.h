#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "page/picture.h"

namespace kolbrix {

// The glyphs of the bytes that readers of a text stream take as controls: backspace, tab,
// line feed, form feed, carriage return, end of file, escape (shown as ◘ ○ ◙ ♀ ♪ → ←) and
// the blank 0x00. A writer of such a stream puts them in as they are, as other programs and
// stored files expect, and they read back cut or shifted.
bool IsControlGlyph(uint8_t character);

// The nearest glyph that is no control: a block for the inverted ones, ♂ for ♀, ♫ for ♪, the
// triangles for the arrows, a blank for 0x00.
uint8_t SafeGlyph(uint8_t character);

// Cells of the picture that hold such glyphs.
std::size_t CountControlGlyphs(PictureView picture);

// The picture a text writer takes: the cells as they are, or, with `safe`, with the control
// glyphs made their look-alikes (a copy only when there are any).
class TextCells {
 public:
  TextCells(PictureView picture, bool safe);
  PictureView view() const;
  // Control glyphs written as they are; 0 when they were made safe.
  std::size_t raw() const { return raw_; }

 private:
  PictureView view_;
  std::optional<Picture> copy_;
  std::size_t raw_ = 0;
};

}  // namespace kolbrix
