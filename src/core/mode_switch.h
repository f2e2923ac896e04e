#pragma once
#include "state/context.h"

namespace kolbrix {

// Programs the current layout again (after a full-screen dialog or a child program) and draws
// its side pane.
void ReenterVideoMode(Context& ctx);
// ALT-M: the next layout, wrapped so the user's colours and font survive.
void VideoModeCommand(Context& ctx);

}  // namespace kolbrix
