#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-X: asks, and on yes ends the program with exit code 0.
void Quit(Context& ctx);

// The screen as it is, held up until a key, a click or `micros` for a screen that goes with the
// program (a window). The window closed or a signal meanwhile only ends the showing: the
// program is ending anyway.
void HoldLastScreen(Context& ctx, int64_t micros);

}  // namespace kolbrix
