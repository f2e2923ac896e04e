#include "tools/tool_keys.h"

#include "core/char_sets.h"
#include "core/colour_commands.h"
#include "core/movement.h"
#include "core/pages.h"
#include "draw/drawing.h"
#include "draw/half_blocks.h"
#include "pc/scan_codes.h"
#include "tools/tool_pen.h"

namespace kolbrix {

namespace {

// False for a tool of one kind only.
bool NextKind(ToolState& tools) {
  switch (tools.tool) {
    case Tool::kShade: tools.shadeDown = !tools.shadeDown; return true;
    case Tool::kColour:
      tools.colourParts = tools.colourParts == ColourParts::kBoth         ? ColourParts::kForeground
                          : tools.colourParts == ColourParts::kForeground ? ColourParts::kBackground
                                                                          : ColourParts::kBoth;
      return true;
    case Tool::kRectangle:
    case Tool::kEllipse:
      // Outlined, filled, then the same two in half-block pixels.
      if (tools.filled) tools.inPixels = !tools.inPixels;
      tools.filled = !tools.filled;
      return true;
    case Tool::kLine:
    case Tool::kFill: tools.inPixels = !tools.inPixels; return true;
    default: return false;
  }
}

// Up and Down over half-block pixels: to the cell's other pixel, or into the next cell.
void MovePixelCursor(Context& ctx, bool down) {
  ToolState& tools = ctx.tools;
  if (tools.lowerPixel != down) {
    tools.lowerPixel = down;
    return;
  }
  const int row = ctx.state.CursorPageRow();
  down ? MoveDown(ctx) : MoveUp(ctx);
  if (ctx.state.CursorPageRow() != row) tools.lowerPixel = !down;
}

void UseToolAtCursor(Context& ctx) {
  ToolState& tools = ctx.tools;
  const PagePlace here = CursorPlaceOnPage(ctx);
  if (ToolShape(tools)) {
    tools.corner = here;
    return;
  }
  Drawing drawing(ToolGrid(ctx), ToolPen(ctx));
  if (tools.tool == Tool::kFill) {
    drawing.Fill(ToolPoint(tools, here));
    return PutIntoPage(ctx, drawing);
  }
  drawing.StrokeTo(ToolPoint(tools, here));
  PutIntoPage(ctx, drawing, ChangeKind::kRun);
}

void DrawMarkedShape(Context& ctx) {
  ToolState& tools = ctx.tools;
  Drawing drawing(ToolGrid(ctx), ToolPen(ctx));
  drawing.DrawShape(*ToolShape(tools), ToolPoint(tools, *tools.corner),
                    ToolPoint(tools, CursorPlaceOnPage(ctx)));
  tools.corner.reset();
  PutIntoPage(ctx, drawing);
}

}  // namespace

bool ToolKey(Context& ctx, KeyCode key) {
  ToolState& tools = ctx.tools;
  if (!tools.DrawingToolChosen()) return false;
  if (key == kEscape) {
    if (tools.corner) {
      tools.corner.reset();
    } else {
      tools.tool = Tool::kTyping;
    }
    tools.colourChanged = false;
    return true;
  }
  if (key == ' ') {
    UseToolAtCursor(ctx);
    return true;
  }
  if (key == kEnter && tools.corner && ToolShape(tools)) {
    DrawMarkedShape(ctx);
    return true;
  }
  if (key == kTab) return NextKind(tools);
  if (key >= 31 && key <= 254) {
    tools.character = uint8_t(key);
    return true;
  }
  if (key >= ExtendedKey(kScanF1) && key <= ExtendedKey(kScanF10)) {
    const std::size_t n = std::size_t(key - ExtendedKey(kScanF1));
    tools.character = kCharSets[std::size_t(ctx.state.charSet - 1)][n];
    return true;
  }
  const bool up = key == ExtendedKey(kScanUp), down = key == ExtendedKey(kScanDown);
  if ((up || down) && ToolInPixels(tools) && !SidePaneKeys(ctx)) {
    MovePixelCursor(ctx, down);
    return true;
  }
  return false;
}

bool ToolKeepsRunOpen(const Context& ctx, KeyCode key, bool movement) {
  const ToolState& tools = ctx.tools;
  if (!tools.DrawingToolChosen() || !BrushTool(tools.tool)) return false;
  return key == ' ' || movement;
}

void PickUpWithTool(Context& ctx) {
  PickUpColour(ctx);
  ToolState& tools = ctx.tools;
  if (!tools.DrawingToolChosen()) return;
  EditorState& s = ctx.state;
  const Cell cell = ctx.page->At(s.cursorColumn, s.CursorPageRow());
  tools.character = cell.character;
  if (!ToolInPixels(tools)) return;
  const PixelPair pixels = ReadPixels(cell, ctx.pc.vga.blinkEnabled);
  s.foreground = tools.lowerPixel ? pixels.lower : pixels.upper;
}

}  // namespace kolbrix
