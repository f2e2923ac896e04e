#pragma once
#include "state/context.h"

namespace kolbrix {

// Types what waits in the keyboard's paste queue, up to kPasteBatch characters in one pass of the
// editing loop: as typed keys, in the drawing colour and the insert mode, 13 as New line and 9
// as Tab, but never as a command. A paste is one step to undo. When the queue is empty and some
// pasted characters were stand-ins, a line on the status row says how many until the next key,
// which is then handled as usual. A line break on the page's last row ends the paste: the lines
// after it are left out, and a line says how many.
void TypePasted(Context& ctx);

// Enough that a long paste is typed in a few dozen frames, few enough that a frame stays short.
inline constexpr int kPasteBatch = 4096;

}  // namespace kolbrix
