#pragma once
#include "state/context.h"

namespace kolbrix {

// Programs the current layout again (after a full-screen dialog or a child program) and draws
// its side pane; the cursor and the view go home, as after every mode change.
void ReenterVideoMode(Context& ctx);
// The current layout programmed again and its side pane drawn, the cursor, the view and the
// side pane's place as they were: for a screen of its own in text mode 3 that leaves the
// editing where it was.
void RestoreVideoMode(Context& ctx);
// ALT-M: the next layout, wrapped so the user's colours and font survive.
void VideoModeCommand(Context& ctx);

}  // namespace kolbrix
