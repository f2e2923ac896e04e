#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-T: the tool menu on the prompt row (and the status row below it). A letter or a click
// chooses a tool; T, Esc or ALT-T again is Typing.
void ChooseTool(Context& ctx);
// ALT-W: the brush size, 1..9, by its digit or a click; ALT-W again takes the next size.
void ChooseBrushSize(Context& ctx);
// ALT-Q: the mirror: off, left-right, top-bottom or both (ALT-Q again: the next of them), and
// where its axes stand: through the cursor's column (C) or row (R), each turning its mirror on,
// or back in the page's middle (M).
void ChooseMirror(Context& ctx);

}  // namespace kolbrix
