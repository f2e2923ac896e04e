#include "tools/tool_mouse.h"

#include <algorithm>

#include "core/page.h"
#include "core/status_line.h"
#include "core/undo.h"
#include "state/window_view.h"
#include "draw/drawing.h"
#include "tools/tool_overlay.h"
#include "tools/tool_pen.h"
#include "tools/tool_status.h"
#include "ui/keys.h"
#include "ui/mouse.h"

namespace kolbrix {

namespace {

void NotePointer(ToolState& tools, const MouseReading& mouse) {
  tools.pointerColumn = mouse.column, tools.pointerRow = mouse.row;
  tools.pointerLower = mouse.lowerHalf;
}

void FollowPointer(Context& ctx, const MouseReading& mouse) {
  ToolState& tools = ctx.tools;
  if (mouse.column == tools.pointerColumn && mouse.row == tools.pointerRow &&
      mouse.lowerHalf == tools.pointerLower)
    return;
  NotePointer(tools, mouse);
  tools.lowerPixel = mouse.lowerHalf;
}

}  // namespace

void FollowPointerHalf(Context& ctx) {
  if (!ctx.state.mousePresent || !ctx.tools.DrawingToolChosen()) return;
  FollowPointer(ctx, ReadMouse(ctx));
}

void PointerToPixelCursor(Context& ctx) {
  if (!ctx.state.mousePresent || !ctx.tools.DrawingToolChosen()) return;
  const EditorState& s = ctx.state;
  FollowCursorSideways(ctx);
  MoveMouseToHalf(ctx, CursorScreenColumn(ctx), s.cursorRow, ctx.tools.lowerPixel);
  NotePointer(ctx.tools, ReadMouse(ctx));
}

void DrawWithMouse(Context& ctx) {
  ToolState& tools = ctx.tools;
  EndChange(ctx);  // typing before the stroke is a step of its own
  tools.corner.reset();
  tools.colourChanged = false;
  const Pen pen = ToolPen(ctx, ShiftHeld(ctx));
  const auto shape = ToolShape(tools);
  const CellGrid grid = ToolGrid(ctx);
  // A quick hand is elsewhere by the time the loop looks: the drawing starts where the button
  // went down, on the cell the cursor had there.
  const PrimaryPresses press = TakePrimaryPresses(ctx);
  TrackMouseCursor(ctx);
  FollowPointer(ctx, ReadMouse(ctx));
  PagePlace start = CursorPlaceOnPage(ctx);
  if (press.count > 0) {
    const EditorState& s = ctx.state;
    start = {PageColumnOf(ctx, std::clamp(press.column, 1, std::max(1, ShownColumns(ctx)))),
             std::min(s.topRow + std::clamp(press.row, 1, s.editRows - 1) - 1, ctx.page->Rows()),
             press.lowerHalf};
  }
  PagePlace last = start;
  Drawing drawing(grid, pen);
  if (tools.tool == Tool::kFill) {
    drawing.Fill(ToolPoint(tools, start));
  } else if (shape) {
    drawing.DrawShape(*shape, ToolPoint(tools, start), ToolPoint(tools, start));
  } else {
    drawing.StrokeTo(ToolPoint(tools, start));
  }
  for (;;) {
    // One look at the driver: the place a release was reported at is the stroke's last.
    const MouseReading mouse = ReadMouse(ctx);
    TrackMouseCursor(ctx);
    FollowPointer(ctx, mouse);
    const PagePlace here = CursorPlaceOnPage(ctx);
    if (here != last && tools.tool != Tool::kFill) {
      if (shape) {
        drawing = Drawing(grid, pen);
        drawing.DrawShape(*shape, ToolPoint(tools, start), ToolPoint(tools, here));
      } else {
        drawing.StrokeTo(ToolPoint(tools, here));
      }
      last = here;
    }
    if (!mouse.primaryDown) break;
    DrawWindow(ctx);
    DrawToolOverlay(ctx);
    DrawPendingCells(ctx, drawing.Edit());
    StatusRefresh(ctx);  // waits for the retrace: the loop follows the pointer frame by frame
    DrawToolStatus(ctx);
  }
  PutIntoPage(ctx, drawing);
  EndChange(ctx);
}

}  // namespace kolbrix
