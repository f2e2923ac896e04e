#include "editors/font_editor.h"

namespace kolbrix {

// Not built yet: the key does nothing until this command lands.
void FontEditor(Context&) {}

}  // namespace kolbrix
