#include "help/help.h"

namespace kolbrix {

// Not built yet: the key does nothing until this command lands.
void Help(Context&) {}

}  // namespace kolbrix
