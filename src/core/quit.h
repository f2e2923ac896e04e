#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-X: asks, and on yes ends the program with exit code 0.
void Quit(Context& ctx);

}  // namespace kolbrix
