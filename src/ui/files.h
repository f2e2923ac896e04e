#pragma once
#include <string>

#include "core/context.h"

namespace kolbrix {

// True when the name exists (in any letter case) and is neither a directory nor a volume label.
bool FileExists(const Context& ctx, const std::string& name);

}  // namespace kolbrix
