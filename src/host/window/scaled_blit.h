#pragma once
#include <cstdint>

#include "host/window/display_fit.h"
#include "host/window/vga_renderer.h"

namespace kolbrix {

struct RowSpan {
  int first = 0, end = 0;  // rows first..end-1
  bool Empty() const { return end <= first; }
  friend bool operator==(RowSpan, RowSpan) = default;
};

// The display rows in which two pictures of the same size differ; all rows when the sizes do.
RowSpan ChangedRows(const Frame& before, const Frame& after);

// Draws display rows [rows.first, rows.end) of frame into area of a 32-bit output (pitch in
// pixels), each pixel a block of output pixels (nearest neighbour). Returns the output rows
// written.
RowSpan ScaleRows(const Frame& frame, RowSpan rows, const ScreenRect& area, uint32_t* out,
                  int pitch);

}  // namespace kolbrix
