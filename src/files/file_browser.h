#pragma once
#include <optional>
#include <string>

#include "state/context.h"

namespace kolbrix {

// The full-screen chooser of the picture to load: directories, matching files and places to go
// in five columns of seven, a typed name or mask, Delete after asking. Returns the full path of
// the chosen file, or none (Esc). The current directory is the one of the call again on return;
// the display is left with the browser's own font, palette and screen.
std::optional<std::string> BrowseFiles(Context& ctx);

}  // namespace kolbrix
