#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-F: the font editor.
void FontEditor(Context& ctx);

}  // namespace kolbrix
