#pragma once
#include "state/context.h"

namespace kolbrix {

// F1..F10 (index 1..10): types that character of the current set; never wraps at column 80.
void TypeFromSet(Context& ctx, int index);

}  // namespace kolbrix
