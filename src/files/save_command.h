#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-S: saves the page in a chosen format. When the page has a file (loaded or saved last),
// Enter at the format menu takes its format and the name field offers its name.
void SaveCommand(Context& ctx);
// Ctrl-S: writes the page back to its file in the file's format, asking nothing (a SAUCE
// record it had is written again as it was); without such a file, the save command.
void QuickSave(Context& ctx);

}  // namespace kolbrix
