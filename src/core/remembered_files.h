#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// The file the current page was last loaded from or saved to.
RememberedFile& CurrentPageFile(Context& ctx);
const RememberedFile& CurrentPageFile(const Context& ctx);
// Its own name, without the folders, as the title and the info screen show it; empty while the
// page has none.
std::string CurrentPageFileName(const Context& ctx);

}  // namespace kolbrix
