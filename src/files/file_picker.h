#pragma once
#include <optional>
#include <string>

#include "state/context.h"

namespace kolbrix {

// The small framed chooser of the palette and font editors: the folders of the current
// directory and its files that match the mask, in three columns of seven, or a typed name;
// Enter goes into a folder. Returns the name as typed or listed (not a path) when the file is
// in the folder the picker was opened in, its full path when it is in another, or none (Esc);
// the current directory is the caller's again on return. A typed name is upper case and may
// exist under another letter case, so open it through ctx.pc.dos.FindExisting. The video mode
// (1..4) gives the row length of the screen writes. The caller saves and restores the screen
// around it; the cursor is left hidden.
std::optional<std::string> PickFile(Context& ctx, const std::string& mask, int videoMode);

}  // namespace kolbrix
