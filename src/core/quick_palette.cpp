#include "core/quick_palette.h"

namespace kolbrix {

// Not built yet: the quick palette and the colour selection come with the colour commands.
void QuickPalette(Context&) {}
void SelectScreenColors(Context&) {}

}  // namespace kolbrix
