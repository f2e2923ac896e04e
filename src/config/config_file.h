#pragma once
#include "core/context.h"

namespace kolbrix {

// KOLBRIX.CFG in the current directory: the ConfigRecord's 12 bytes, no header.
inline constexpr char kConfigFileName[] = "KOLBRIX.CFG";

// Reads the record; a missing file is created with the defaults first. Any other failure, a file
// shorter than 12 bytes among them, ends the program through the fatal error report.
void LoadConfig(Context& ctx);
// Writes the record, replacing the file.
void SaveConfig(Context& ctx);

}  // namespace kolbrix
