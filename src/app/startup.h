#pragma once
#include <string>
#include <vector>

#include "state/context.h"

namespace kolbrix {

// Everything before the editing loop: display, keyboard, state, page, mouse, first picture.
void StartUp(Context& ctx, const std::vector<std::string>& arguments);

}  // namespace kolbrix
