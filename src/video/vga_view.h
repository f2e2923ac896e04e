#pragma once
#include <cstdint>
#include <optional>

#include "state/context.h"

namespace kolbrix {

// ALT-V: the whole picture (rows 1 to the last used row) as the pixels a VGA shows for it, in
// the working font and colours and the cells of the current mode, on the host's graphics
// screen. The scroll keys and the wheel move through a picture taller than the screen; any
// other key or a click ends the view. The page, the cursor and the view are left as they were.
void ViewInVga(Context& ctx);

// The top pixel row after a key, for a picture of the given height of which shown rows fit on
// the screen; nothing when the key ends the view.
std::optional<int> ScrolledTop(uint8_t character, uint8_t scan, int top, int shown, int height);
// The top pixel row after the given wheel steps (negative: up).
int WheelScrolledTop(int steps, int top, int shown, int height);

}  // namespace kolbrix
