#pragma once
#include "state/context.h"

namespace kolbrix {

// Which pages changed since they were last saved to, or loaded from, a picture file: the quit
// question tells how many would be lost.
void MarkPageChanged(Context& ctx);
// The current page now matches a picture file.
void MarkPageSaved(Context& ctx);
int PagesWithUnsavedChanges(const Context& ctx);
// Whether the current page has changes no file holds yet.
bool CurrentPageChanged(const Context& ctx);

}  // namespace kolbrix
