#pragma once
#include <string>

#include "core/context.h"

namespace kolbrix {

// KOLBRIX.CFG in the current directory: the ConfigRecord's 12 bytes, no header.
inline constexpr char kConfigFileName[] = "KOLBRIX.CFG";

// Reads the record; a missing file is created with the defaults first. A file shorter than 12
// bytes is damaged: it is kept as KOLBRIX.CFG.BAD, the defaults replace it, and the answer says
// so (empty otherwise). Any other failure ends the program through the fatal error report.
std::string LoadConfig(Context& ctx);
// Writes the record, replacing the file.
void SaveConfig(Context& ctx);

}  // namespace kolbrix
