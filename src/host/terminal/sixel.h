#pragma once
#include <string>
#include <string_view>

#include "page/pixel_image.h"

namespace kolbrix {

// Pixel rows [top, top + rows) and columns [0, columns) of the picture as a sixel image (DEC's
// graphics for terminals): a DCS with the picture's 16 colours as registers 0..15, drawn from
// the cursor, bands of six rows, runs of a colour compressed. Rows and columns beyond the
// picture are left out.
std::string EncodeSixel(const PixelImage& image, int top, int rows, int columns);

// Whether a terminal's reply to the primary device attributes query (ESC [ c), its parameters
// between "ESC [ ?" and "c", announces sixel graphics (attribute 4).
bool AnnouncesSixel(std::string_view attributes);

}  // namespace kolbrix
