#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-minus: colour drag on or off; while on, every cell the cursor passes takes the drawing
// colour.
void ToggleColourDrag(Context& ctx);
// ALT-P: the drawing colour becomes the colour of the cell under the cursor.
void PickUpColour(Context& ctx);

// ALT-G in the editing loop: the working palette turns grey (the grey of the palette editor),
// and the grey is the working palette from then on, so that every command that keeps the
// colours keeps it. ALT-G again brings the default colours. The colours the grey replaces are
// lost, so when they are not the default ones the user is asked first.
void GreyscaleWorkingPalette(Context& ctx);

}  // namespace kolbrix
