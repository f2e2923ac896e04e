#pragma once
#include "state/context.h"

namespace kolbrix {

// Every register as grey = 0.30 red + 0.59 green + 0.11 blue, rounded, in all three components.
Palette GreyscaleOf(const Palette& palette);
// Start-up: the GreyscalePalette from the DAC as it is.
void ComputeGreyscalePalette(Context& ctx);
// ALT-G: shows the working colours in grey, or the working colours again. The grey is taken from
// the WorkingPalette at that moment, so it follows the user's own colours.
void ToggleGreyscale(Context& ctx);
// Puts the working colours back if the grey view is on. The view never outlives the command
// that offered it, so no capture of the DAC can ever take the grey for the user's colours.
void EndGreyscale(Context& ctx);

}  // namespace kolbrix
