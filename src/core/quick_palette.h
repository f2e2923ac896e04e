#pragma once
#include "core/context.h"

namespace kolbrix {

// Esc or the secondary button: the sliding quick palette.
void QuickPalette(Context& ctx);
// ALT-A: typed colour numbers.
void SelectScreenColors(Context& ctx);

}  // namespace kolbrix
