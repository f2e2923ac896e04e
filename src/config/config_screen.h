#pragma once
#include "core/context.h"

namespace kolbrix {

// ALT-K: the configuration screen.
void ConfigScreen(Context& ctx);

}  // namespace kolbrix
