#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-F: the font editor, over the working font, which keeps what was edited; in 80x25 only
// (elsewhere the status row says so). The editing layout comes back afterwards.
void FontEditor(Context& ctx);

}  // namespace kolbrix
