#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-K: the configuration screen, in text mode 3; the editing layout comes back afterwards, the
// cursor and the view where they were.
void ConfigScreen(Context& ctx);

}  // namespace kolbrix
