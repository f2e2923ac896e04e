#pragma once
#include "core/context.h"

namespace kolbrix {

void DosShell(Context& ctx);  // ALT-J

}  // namespace kolbrix
