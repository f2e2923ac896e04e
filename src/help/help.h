#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-H: the paged help.
void Help(Context& ctx);

}  // namespace kolbrix
