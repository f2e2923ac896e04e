#pragma once
#include "state/context.h"

namespace kolbrix {

// The editing loop, every pass: looks at the current page when a check is due.
void AutosaveTick(Context& ctx);
// The current page at once, if it changed (before it leaves the buffer).
void AutosavePage(Context& ctx);
// The current page was saved to a file of the user's: its recovery file goes.
void AutosavePageSaved(Context& ctx);
// A normal end: every recovery file of this run goes, and the autosave with them.
void AutosaveForget(Context& ctx);

}  // namespace kolbrix
