#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-E: the palette editor.
void PaletteEditor(Context& ctx);

}  // namespace kolbrix
