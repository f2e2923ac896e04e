#pragma once
#include <string>

#include "pc/vga.h"

namespace kolbrix {

// What the program wrote on the screen above the cursor before it hands the terminal to a
// child program (the shell command's "Type 'EXIT' ..." line), as UTF-8 lines for the
// terminal's own screen: the child starts below it, as it would on the PC's one screen.
// Trailing blanks are dropped; empty when nothing stands above the cursor.
std::string HandoverText(const Vga& vga);

}  // namespace kolbrix
