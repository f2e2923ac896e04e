#include "editors/palette_editor.h"

namespace kolbrix {

// Not built yet: the key does nothing until this command lands.
void PaletteEditor(Context&) {}

}  // namespace kolbrix
