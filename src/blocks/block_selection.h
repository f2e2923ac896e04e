#pragma once
#include "core/context.h"

namespace kolbrix {

// ALT-B or a primary click: marks a rectangle and runs a block command on it.
void BlockSelection(Context& ctx);

}  // namespace kolbrix
