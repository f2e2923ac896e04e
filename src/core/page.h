#pragma once
#include "state/context.h"

namespace kolbrix {

// Rows 1..401 blank, cursor and view home; row 0 untouched. Does not redraw.
void ClearPage(Context& ctx);
// Stores the last used picture row in `lastUsedRow` and returns it.
int LastUsedRow(Context& ctx);
// Copies the page rows in view to screen columns 1..80 of the editing rows.
void DrawWindow(Context& ctx);

}  // namespace kolbrix
