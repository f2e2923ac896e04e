#pragma once
#include <string>
#include <string_view>

#include "state/context.h"

namespace kolbrix {

// The tool's name as the menu and the status line give it.
std::string_view ToolName(Tool tool);

// The status line's field for a drawing tool, in the 42 columns where typing shows the
// function-key set: the tool and its kind, what it puts down (the character, or the pixel
// cursor's half), the brush size and the mirror.
std::string ToolStatusText(const ToolState& tools);

// While a drawing tool is chosen: its field over the function-key set, or, while the ruler
// has the row, the mirror's vertical axis marked on the ruler.
void DrawToolStatus(Context& ctx);

}  // namespace kolbrix
