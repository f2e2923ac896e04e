#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// Reads keys until one character is chosen: F1..F10 give the current set's characters, the set
// keys change the set and go on, any other key gives its character (0 for other extended keys).
uint8_t CharPrompt(Context& ctx);

}  // namespace kolbrix
