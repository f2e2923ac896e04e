#pragma once
#include <string>

#include "core/context.h"

namespace kolbrix {

// ALT-L (with an empty name: the file browser chooses) and the file named at start-up.
void LoadCommand(Context& ctx, const std::string& fileName);

}  // namespace kolbrix
