#include "files/load_command.h"

namespace kolbrix {

// Not built yet: the key does nothing until the load command lands.
void LoadCommand(Context&, const std::string&) {}

}  // namespace kolbrix
