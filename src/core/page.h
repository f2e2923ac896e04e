#pragma once
#include "state/context.h"

namespace kolbrix {

// Picture and margin rows blank, cursor and view home; row 0 untouched. Does not redraw.
void ClearPage(Context& ctx);
// Stores the last used picture row in `lastUsedRow` and returns it.
int LastUsedRow(Context& ctx);
// The view first follows the cursor sideways (it may have passed the window's edge); then the
// page rows in view go to the window's columns (1..80, or 1..132 for a wide page in the
// 132-column modes) of the editing rows.
void DrawWindow(Context& ctx);
// The first `rows` rows of the window as the view shows them, the view left as it is.
void DrawWindowRows(Context& ctx, int rows);
// Screen row 1..editRows of the window.
void DrawWindowRow(Context& ctx, int screenRow);

}  // namespace kolbrix
