#pragma once
#include "state/context.h"

namespace kolbrix {

// One pass of the editing loop: drag, window, indicators, dimmer, mouse, one key, status, buttons.
void MainLoopPass(Context& ctx);
// The editing loop; it never returns (the program ends inside the quit command).
[[noreturn]] void MainLoop(Context& ctx);
// Handles the key in `keyChar`/`keyScan`.
void DispatchKey(Context& ctx);
// ALT-Z: text mode 3 with the display's own colours and font.
void DefaultColoursAndFont(Context& ctx);

}  // namespace kolbrix
