#pragma once
#include <optional>

#include "draw/cell_grid.h"
#include "draw/drawing.h"
#include "draw/point.h"
#include "draw/shapes.h"
#include "state/context.h"

namespace kolbrix {

// The chosen tool draws in half-block pixels rather than cells.
bool ToolInPixels(const ToolState& tools);
// The tools that dab a brush of ALT-W's size as they move.
bool BrushTool(Tool tool);
// The shape the tool drags, if it is a shape tool.
std::optional<Shape> ToolShape(const ToolState& tools);

// The page's picture as the tools draw on it.
CellGrid ToolGrid(Context& ctx);
// The mirror of ALT-Q in cells: the axes where the user put them, else through the middle.
Mirror ToolMirror(const Context& ctx);
// What the chosen tool puts down: the drawing colour, the tool's character, the brush and the
// mirror. `reversed` (Shift held) turns the shading brush the other way.
Pen ToolPen(const Context& ctx, bool reversed = false);

// A place of the page in the tool's units: the cell, or its upper or lower pixel.
Point ToolPoint(const ToolState& tools, PagePlace place);
// The cursor cell (and the pixel cursor) as a page place.
PagePlace CursorPlaceOnPage(const Context& ctx);

// One stroke, shape or fill into the page: its rows announced to the undo history, then its
// cells. The status line says when a half-block colour had to change.
void PutIntoPage(Context& ctx, const Drawing& drawing, ChangeKind kind = ChangeKind::kCommand);

}  // namespace kolbrix
