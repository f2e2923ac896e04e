#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-K: the configuration screen.
void ConfigScreen(Context& ctx);

}  // namespace kolbrix
