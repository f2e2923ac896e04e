#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// Shows an ADF picture file on the screen: optionally its font and its colours 0..63 (which
// then become the WorkingPalette), the cursor shown or hidden, and its cells from the start of
// text memory; cells beyond the visible screen go on into the memory after it, up to the end of
// text memory. A file that cannot be opened or is shorter than the ADF header ends the program
// with the fatal error report (FatalError 2, 5 or 100).
void ShowAdfFile(Context& ctx, const std::string& fileName, bool showCursor, bool setPalette,
                 bool setFont);

}  // namespace kolbrix
