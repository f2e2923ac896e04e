#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// Acts on an upper-cased option key of the configuration screen: "1" and "8" ask for a number
// at the option's value, "2".."6", "9", "B", "C" flip an on/off option, "7" and "A" step through
// their three choices. Any other character does nothing.
void ConfigOptionKey(Context& ctx, uint8_t key);

}  // namespace kolbrix
