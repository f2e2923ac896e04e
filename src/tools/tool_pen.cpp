/*
 * Turns the tool state into what a Drawing works with: a grid, a pen with its mirror, and points.
 * ToolInPixels settles the unit for both ToolPen and ToolPoint, so a half-block pen gets pixel
 * rows and the others get cell rows. PutIntoPage takes the finished drawing back to the page.
 */
#include "tools/tool_pen.h"

#include "core/undo.h"
#include "draw/half_blocks.h"

namespace kolbrix {

bool ToolInPixels(const ToolState& tools) {
  switch (tools.tool) {
    case Tool::kHalfBlock: return true;
    case Tool::kLine: case Tool::kRectangle: case Tool::kEllipse: case Tool::kFill:
      return tools.inPixels;
    default: return false;
  }
}

bool BrushTool(Tool tool) {
  return tool == Tool::kBrush || tool == Tool::kHalfBlock || tool == Tool::kShade ||
         tool == Tool::kColour;
}

std::optional<Shape> ToolShape(const ToolState& tools) {
  switch (tools.tool) {
    case Tool::kLine: return Shape::kLine;
    case Tool::kRectangle: return tools.filled ? Shape::kFilledRectangle : Shape::kRectangle;
    case Tool::kEllipse: return tools.filled ? Shape::kFilledEllipse : Shape::kEllipse;
    default: return std::nullopt;
  }
}

CellGrid ToolGrid(Context& ctx) { return PictureGrid(*ctx.page); }

Mirror ToolMirror(const Context& ctx) {
  const ToolState& tools = ctx.tools;
  Mirror mirror = CentredMirror(tools.mirror, ctx.page->Width(), ctx.page->Rows());
  // Columns and rows count from 1, so no axis on the page has the sum 0; it stands for an axis
  // left in the middle. Each axis is replaced on its own.
  if (tools.axisColumnSum != 0) mirror.columnSum = tools.axisColumnSum;
  if (tools.axisRowSum != 0) mirror.rowSum = tools.axisRowSum;
  return mirror;
}

Pen ToolPen(const Context& ctx, bool reversed) {
  const ToolState& tools = ctx.tools;
  Pen pen;
  switch (tools.tool) {
    case Tool::kHalfBlock: pen.paint = Paint::kHalfBlock; break;
    case Tool::kShade:
      // Unequal flags mean down: Shift turns a down brush up and an up brush down.
      pen.paint = tools.shadeDown != reversed ? Paint::kShadeDown : Paint::kShadeUp;
      break;
    case Tool::kColour: pen.paint = Paint::kColour; break;
    default: pen.paint = ToolInPixels(tools) ? Paint::kHalfBlock : Paint::kCharacter; break;
  }
  pen.character = tools.character;
  pen.foreground = ctx.state.foreground;
  pen.background = ctx.state.background;
  pen.colourParts = tools.colourParts;
  pen.blink = ctx.pc.vga.blinkEnabled;
  // Shapes and fills keep size 1, whatever brush size is set.
  pen.size = BrushTool(tools.tool) ? tools.brushSize : 1;
  pen.mirror = ToolMirror(ctx);
  return pen;
}

Point ToolPoint(const ToolState& tools, PagePlace place) {
  if (!ToolInPixels(tools)) return {place.column, place.pageRow};
  return {place.column, PixelRowOf(place.pageRow, place.lower)};
}

PagePlace CursorPlaceOnPage(const Context& ctx) {
  return {ctx.state.cursorColumn, ctx.state.CursorPageRow(), ctx.tools.lowerPixel};
}

void PutIntoPage(Context& ctx, const Drawing& drawing, ChangeKind kind) {
  // Set before the early return, so a drawing that changes nothing still updates the status line's
  // message.
  ctx.tools.colourChanged = drawing.ColourChanged();
  const ChangeList changes = drawing.Changes();
  if (changes.Empty()) return;
  // Every row is announced before Apply writes, while the page still holds the old cells.
  for (const int row : changes.Rows()) ChangingRows(ctx, row, row, kind);
  changes.Apply(ToolGrid(ctx));
}

}  // namespace kolbrix
