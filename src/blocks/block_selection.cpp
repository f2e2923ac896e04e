#include "blocks/block_selection.h"

namespace kolbrix {

// Not built yet: the block commands come later.
void BlockSelection(Context&) {}

}  // namespace kolbrix
