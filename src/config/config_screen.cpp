#include "config/config_screen.h"

namespace kolbrix {

// Not built yet: the key does nothing until this command lands.
void ConfigScreen(Context&) {}

}  // namespace kolbrix
