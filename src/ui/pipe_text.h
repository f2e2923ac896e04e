#pragma once
#include <string>
#include <string_view>

#include "state/context.h"

namespace kolbrix {

// Writes a pipe text at the console cursor: "|" and two characters that convert as an integer
// set the colour (0..15 foreground, 16 and up background modulo 8); anything else is written as
// itself. The colour the text sets last stays set.
void WritePipe(Context& ctx, std::string_view text);
// The characters a pipe text shows, without its colour codes.
std::string PipeShownText(std::string_view text);

}  // namespace kolbrix
