#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// The file named at start-up; the file browser chooses when there is none of that name.
void LoadCommand(Context& ctx, const std::string& fileName);
// ALT-L: the file browser chooses.
void BrowseAndLoad(Context& ctx);
// A file the host named (dropped on the window), loaded as ALT-L loads the file it found. The
// name is the host system's own, taken as it is: no letter case or \ matched, and no file
// browser when it cannot be read, the reason instead. Answers whether the page took it.
bool LoadNamedFile(Context& ctx, const std::string& path);

}  // namespace kolbrix
