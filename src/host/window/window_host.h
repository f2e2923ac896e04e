#pragma once
#include <memory>
#include <string>

#include "pc/host.h"

namespace kolbrix {

// The SDL2 window titled "Kolbrix". Returns nullptr, with the reason in error, when SDL cannot
// start or there is no display to open a window on.
std::unique_ptr<Host> CreateWindowHost(std::string& error);

}  // namespace kolbrix
