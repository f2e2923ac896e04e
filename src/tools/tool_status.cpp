/*
 * Composes the drawing tool's status field as one string of fixed-width parts and writes it in two
 * colours. ToolStatusText needs only the tool state, while DrawToolStatus picks the place on the
 * screen. When the ruler is on, that field gives way to marks for the mirror's vertical axis.
 */
#include "tools/tool_status.h"

#include "draw/half_blocks.h"
#include "tools/tool_pen.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

// The leading blank and the four widths make 1 + 17 + 8 + 7 + 9 = 42, so the field covers columns
// 37 to 78. A longer text in one part would need its width raised and the sum kept.
constexpr int kFieldColumn = 37;  // the function-key set's caption: 42 columns
// Each part one blank wider than its longest text, the mirror closing the field.
constexpr int kNameWidth = 17, kDrawsWithWidth = 8, kSizeWidth = 7, kMirrorWidth = 9;

std::string NameAndKind(const ToolState& tools) {
  std::string name(ToolName(tools.tool));
  switch (tools.tool) {
    case Tool::kShade: return name + (tools.shadeDown ? " down" : " up");
    case Tool::kColour:
      switch (tools.colourParts) {
        case ColourParts::kForeground: return name + " fore";
        case ColourParts::kBackground: return name + " back";
        case ColourParts::kBoth: return name + " both";
      }
      return name;
    case Tool::kRectangle: case Tool::kEllipse: return tools.filled ? name + " filled" : name;
    default: return name;
  }
}

std::string DrawsWith(const ToolState& tools) {
  if (ToolInPixels(tools)) return std::string("Pixel ") + char(tools.lowerPixel ? kLowerHalf : kUpperHalf);
  // These two use no character of their own choosing, so the part stays blank.
  if (tools.tool == Tool::kShade || tools.tool == Tool::kColour) return {};
  return std::string("Char ") + char(tools.character);
}

std::string MirrorText(MirrorMode mode) {
  switch (mode) {
    case MirrorMode::kOff: return "No mirror";
    case MirrorMode::kLeftRight: return "Mirror \x1D";
    case MirrorMode::kTopBottom: return "Mirror \x12";
    case MirrorMode::kBoth: return "Mirror \x1D\x12";
  }
  return {};
}

// The ruler's own characters stand where the axis is not.
void MarkAxisOnRuler(Context& ctx) {
  const Mirror mirror = ToolMirror(ctx);
  if (!mirror.LeftRight()) return;
  const int sum = mirror.columnSum;
  const int row = ctx.state.StatusRow();
  // An odd sum such as 81 marks columns 40 and 41; an even one such as 80 gives 40 twice, and the
  // second write changes nothing.
  for (const int column : {sum / 2, (sum + 1) / 2})
    if (column >= 2 && column <= 79) WriteAt(ctx, column, row, "\xB3", 15, 8);
}

}  // namespace

std::string_view ToolName(Tool tool) {
  switch (tool) {
    case Tool::kTyping: return "Typing";
    case Tool::kBrush: return "Brush";
    case Tool::kHalfBlock: return "Half-block";
    case Tool::kShade: return "Shade";
    case Tool::kColour: return "Colour";
    case Tool::kLine: return "Line";
    case Tool::kRectangle: return "Rectangle";
    case Tool::kEllipse: return "Ellipse";
    case Tool::kFill: return "Fill";
  }
  return {};
}

std::string ToolStatusText(const ToolState& tools) {
  std::string text = " " + PadRight(NameAndKind(tools), kNameWidth);
  // The message takes the place of the last three parts, 8 + 7 + 9 = 24 columns, which is exactly
  // its length, so the field keeps its full width.
  if (tools.colourChanged && ToolInPixels(tools))
    return text + PadRight("A bright pixel went dark", kDrawsWithWidth + kSizeWidth + kMirrorWidth);
  text += PadRight(DrawsWith(tools), kDrawsWithWidth);
  text += PadRight(BrushTool(tools.tool) ? "Size " + IntText(tools.brushSize) : "", kSizeWidth);
  return text + PadRight(MirrorText(tools.mirror), kMirrorWidth);
}

void DrawToolStatus(Context& ctx) {
  if (!ctx.tools.DrawingToolChosen()) return;
  if (ctx.state.rulerOn) return MarkAxisOnRuler(ctx);
  const std::string text = ToolStatusText(ctx.tools);
  // The first 18 characters are the leading blank and the name part, set off from the rest by
  // colour. This split has to follow kNameWidth.
  WriteAt(ctx, kFieldColumn, ctx.state.StatusRow(), text.substr(0, 18), 11, 8);
  WriteAt(ctx, kFieldColumn + 18, ctx.state.StatusRow(), text.substr(18), 3, 8);
}

}  // namespace kolbrix
