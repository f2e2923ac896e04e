#pragma once
#include "host/terminal/screen_frame.h"
#include "page/pixel_image.h"

namespace kolbrix {

// A picture of pixels on a text terminal: every cell the upper half block (code page 437 0xDF)
// with the upper pixel as its foreground and the lower one as its background. The picture is
// scaled down to the terminal's width (each terminal pixel the average of the picture's pixels
// it covers, so thin lines stay visible), and never up. Pixel row top of the picture is at the
// top; below the picture's end the cells are black.
// How many of the picture's pixel rows a terminal of the given size shows at once.
int HalfBlockRowsShown(int pictureWidth, int columns, int rows);

void RenderHalfBlocks(const PixelImage& image, int top, int columns, int rows, TtyFrame& frame);

}  // namespace kolbrix
