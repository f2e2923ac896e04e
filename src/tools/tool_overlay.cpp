/*
 * Writes straight into the text screen's cells over the page shown there, leaving the page itself
 * unchanged. DrawToolOverlay marks the mirror's axes first and then makes a trial drawing of the
 * keyboard's shape, so the shape covers the axes. DrawPendingCells copies that drawing to the
 * screen, as it does a mouse stroke's. Nothing here puts covered cells back, so the window must be
 * drawn again before the next overlay, as DrawWithMouse does on each turn.
 */
#include "tools/tool_overlay.h"

#include <vector>

#include "draw/drawing.h"
#include "state/window_view.h"
#include "tools/tool_pen.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr uint8_t kAxisDown = 0xB3, kAxisAcross = 0xC4, kAxisCrossing = 0xC5;
constexpr uint8_t kAxisColour = 8;

// The columns (or rows) an axis is drawn in: the one it runs through, or the two it runs
// between, so that the marks stand evenly about it.
std::vector<int> AxisLines(int sum) {
  if (sum % 2 == 0) return {sum / 2};
  return {sum / 2, sum / 2 + 1};
}

bool Blank(Cell cell) {
  return cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
}

void MarkAxis(Cell& cell, uint8_t character) {
  // DrawAxes does the columns before the rows, so the second pass meets the first one's mark here
  // and makes it a crossing.
  if (cell.character == kAxisDown || cell.character == kAxisAcross) character = kAxisCrossing;
  else if (!Blank(cell)) return;
  const uint8_t background = cell.attribute >> 4;
  // On a background of the axis colour itself the mark would vanish, so it takes colour 7 there.
  cell = {character, Attribute(background == kAxisColour ? 7 : kAxisColour, background)};
}

// On the window's columns that show the page: an axis outside the view is not drawn.
void DrawAxes(Context& ctx) {
  const EditorState& s = ctx.state;
  const Mirror mirror = ToolMirror(ctx);
  const int shown = ShownColumns(ctx);
  Cell* screen = ScreenCells(ctx);
  const auto at = [&](int x, int y) -> Cell& { return screen[(y - 1) * s.screenColumns + x - 1]; };
  if (mirror.LeftRight())
    for (const int column : AxisLines(mirror.columnSum)) {
      const int x = ScreenColumnOf(ctx, column);
      if (column >= 1 && column <= ctx.page->Width() && x >= 1 && x <= shown)
        for (int y = 1; y <= s.editRows; ++y) MarkAxis(at(x, y), kAxisDown);
    }
  if (mirror.TopBottom())
    for (const int row : AxisLines(mirror.rowSum)) {
      const int y = row - s.topRow + 1;
      if (row < 1 || row > ctx.page->Rows() || y < 1 || y > s.editRows) continue;
      for (int x = 1; x <= shown; ++x) MarkAxis(at(x, y), kAxisAcross);
    }
}

}  // namespace

void DrawPendingCells(Context& ctx, const CellEdit& edit) {
  const EditorState& s = ctx.state;
  const CellGrid& grid = edit.Grid();
  Cell* screen = ScreenCells(ctx);
  const int shown = ShownColumns(ctx);
  for (int y = 1; y <= s.editRows; ++y) {
    const int row = s.topRow + y - 1;
    if (row > grid.Height()) break;
    for (int x = 1; x <= shown; ++x) {
      const int column = PageColumnOf(ctx, x);
      // Untouched cells are skipped, so the page and the axes show through around the drawing.
      if (column <= grid.Width() && edit.Touched(column, row))
        screen[(y - 1) * s.screenColumns + x - 1] = edit.Get(column, row);
    }
  }
}

void DrawToolOverlay(Context& ctx) {
  const ToolState& tools = ctx.tools;
  if (!tools.DrawingToolChosen()) return;
  if (tools.mirror != MirrorMode::kOff) DrawAxes(ctx);
  const auto shape = ToolShape(tools);
  // DrawWithMouse resets the corner, so a mouse drag never shows a keyboard shape as well.
  if (!shape || !tools.corner) return;
  Drawing drawing(ToolGrid(ctx), ToolPen(ctx));
  drawing.DrawShape(*shape, ToolPoint(tools, *tools.corner), ToolPoint(tools, CursorPlaceOnPage(ctx)));
  DrawPendingCells(ctx, drawing.Edit());
}

}  // namespace kolbrix
