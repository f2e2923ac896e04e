#pragma once
#include "state/context.h"

namespace kolbrix {

// A shadowed panel with a light grey inner area of innerRows rows, its corner at column x of
// row y; it covers rows y .. y + innerRows + 5 of an 80-column screen.
void MessagePanel(Context& ctx, int x, int y, int innerRows);

}  // namespace kolbrix
