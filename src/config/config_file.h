#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// KOLBRIX.CFG in the current directory: the ConfigRecord's 12 bytes, no header.
inline constexpr char kConfigFileName[] = "KOLBRIX.CFG";

// Reads the record; a missing file is created with the defaults first. A file shorter than 12
// bytes is damaged: it is kept as KOLBRIX.CFG.BAD, the defaults replace it, and the answer says
// so (empty otherwise). Any other failure ends the program through the fatal error report.
std::string LoadConfig(Context& ctx);
// Writes the record over the file; a failure is answered as the line to show (empty when saved)
// and leaves the file as it was.
std::string SaveConfig(Context& ctx);

}  // namespace kolbrix
