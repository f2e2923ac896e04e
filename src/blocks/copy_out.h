#pragma once
#include <string>

#include "blocks/block_context.h"

namespace kolbrix {

// The marked cells as UTF-8 text, the glyphs a VGA shows: a line a row, the blanks at a line's
// end left off, no line break after the last.
std::string BlockText(const Context& ctx, const BlockContext& block);
// The marked cells as ANSI for today's terminals and chats: UTF-8 glyphs in 24-bit colours of
// the working palette, every line ending with a colour reset.
std::string BlockAnsi(const Context& ctx, const BlockContext& block);

// Block menu A: the block goes to the system clipboard as ANSI with its colours, and block mode
// ends. (Copy puts it there as text as it starts carrying the block.)
void CopyBlockOutAsAnsi(Context& ctx, BlockContext& block);

}  // namespace kolbrix
