#include "files/save_command.h"

namespace kolbrix {

// Not built yet: the key does nothing until this command lands.
void SaveCommand(Context&) {}

}  // namespace kolbrix
