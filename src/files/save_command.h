#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-S: saves the page in a chosen format.
void SaveCommand(Context& ctx);

}  // namespace kolbrix
