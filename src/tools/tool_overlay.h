#pragma once
#include "draw/cell_edit.h"
#include "state/context.h"

namespace kolbrix {

// What the editing window shows over the page while a drawing tool is chosen. Both hosts show
// the text screen, so a terminal and the window show these the same way.

// The cells of a drawing not yet put into the page: the stroke while the button is held, the
// shape being dragged.
void DrawPendingCells(Context& ctx, const CellEdit& edit);
// The mirror's axes as faint lines on the blank cells of the window, then the shape the
// keyboard spans from its marked corner to the cursor.
void DrawToolOverlay(Context& ctx);

}  // namespace kolbrix
