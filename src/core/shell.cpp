#include "core/shell.h"

namespace kolbrix {

// Not built yet: the shell comes with the start-up and exit commands.
void DosShell(Context&) {}

}  // namespace kolbrix
