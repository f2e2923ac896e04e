#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// A file that could not be written or read: one line on the given screen row, in the
// program's colours, with the beep; it stays until a key is pressed, which is then discarded.
// `what` starts the line ("Could not save"); a full path in the reason is shown as `shownName`.
void ShowFailureLine(Context& ctx, int row, const std::string& what, std::string reason,
                     const std::string& path, const std::string& shownName);

}  // namespace kolbrix
