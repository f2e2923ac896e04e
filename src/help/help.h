#pragma once
#include "state/context.h"

namespace kolbrix {

// ALT-H: the paged help, in text mode 3 with colours and a font of its own; the editing layout
// is entered again afterwards, the cursor and the view at home.
void Help(Context& ctx);

}  // namespace kolbrix
