#pragma once
#include <string>

#include "core/context.h"

namespace kolbrix {

// The small framed chooser of the palette and font editors: the files of the current directory
// that match the mask, in three columns of seven, or a typed name. Returns the name as typed or
// listed (not a path), or "Aborted"; a typed name is upper case and may exist under another
// letter case, so open it through ctx.pc.dos.FindExisting. The video mode (1..4) gives the row
// length of the screen writes. The caller saves and restores the screen around it; the cursor
// is left hidden.
std::string PickFile(Context& ctx, const std::string& mask, int videoMode);

}  // namespace kolbrix
