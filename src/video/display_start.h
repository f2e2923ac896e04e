#pragma once
#include "state/context.h"

namespace kolbrix {

// Smooth vertical scroll: pixel row p of screen memory (16 pixel rows to a text row, 80 cells
// to a row) comes to the top of the display. The start address changes outside the retrace and
// the preset row scan inside it, so the picture never tears; one call takes one frame.
void SetDisplayStartLine(Context& ctx, int pixelRow);

}  // namespace kolbrix
