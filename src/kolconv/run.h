#pragma once
#include "kolconv/kolconv_options.h"

namespace kolbrix::kolconv {

// Converts every input, on as many threads as asked; returns the exit status.
int Run(const Options& options);

}  // namespace kolbrix::kolconv
