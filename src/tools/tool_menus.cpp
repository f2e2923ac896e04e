#include "tools/tool_menus.h"

#include "pc/scan_codes.h"
#include "ui/clicks.h"
#include "ui/console.h"
#include "ui/menu_entries.h"
#include "ui/pipe_text.h"

namespace kolbrix {

namespace {

constexpr char kToolMenu[] =
    "|15To|07ol: |08[|15T|08]|07yping |08[|15B|08]|07rush |08[|15H|08]|07alf-block "
    "|08[|15S|08]|07hade |08[|15C|08]|07olour |08[|15L|08]|07ine |08[|15R|08]|07ectangle";
constexpr char kToolMenuMore[] = "      |08[|15E|08]|07llipse |08[|15F|08]|07ill";
constexpr char kSizeMenu[] =
    "|15Br|07ush size: |08[|151|08] [|152|08] [|153|08] [|154|08] [|155|08] [|156|08] "
    "[|157|08] [|158|08] [|159|08]";
constexpr char kMirrorMenu[] =
    "|15Mir|07ror: |08[|15O|08]|07ff |08[|15L|08]|07eft-right |08[|15T|08]|07op-bottom "
    "|08[|15B|08]|07oth  |15Ax|07is: |08[|15C|08]|07olumn |08[|15R|08]|07ow |08[|15M|08]|07iddle";

void ShowMenuLine(Context& ctx, int row, const char* text) {
  ClearLine(ctx, row);
  WritePipe(ctx, text);
}

// The key that answers a menu, or the letter of the entry clicked, in upper case.
KeyCode MenuAnswer(Context& ctx, std::initializer_list<MenuLine> lines) {
  Clicks clicks(ctx);
  return UpperCaseKey(ReadMenuKeyCode(ctx, clicks, lines));
}

// The menu's rows are the editing loop's again: it draws the window and the status line anew.
void CloseMenu(Context& ctx, std::initializer_list<int> rows) {
  for (const int row : rows) ClearLine(ctx, row);
}

void TurnOn(ToolState& tools, bool leftRight) {
  const bool lr = leftRight || tools.mirror == MirrorMode::kLeftRight || tools.mirror == MirrorMode::kBoth;
  const bool tb = !leftRight || tools.mirror == MirrorMode::kTopBottom || tools.mirror == MirrorMode::kBoth;
  tools.mirror = lr && tb ? MirrorMode::kBoth : lr ? MirrorMode::kLeftRight : MirrorMode::kTopBottom;
}

}  // namespace

void ChooseTool(Context& ctx) {
  const int row = ctx.state.editRows;
  ShowMenuLine(ctx, row, kToolMenu);
  ShowMenuLine(ctx, row + 1, kToolMenuMore);
  SetTextAttribute(ctx, 0x07);
  ToolState& tools = ctx.tools;
  for (;;) {
    const KeyCode key = MenuAnswer(ctx, {{kToolMenu, 1, row}, {kToolMenuMore, 1, row + 1}});
    const Tool before = tools.tool;
    switch (key) {
      case 'T': case 27: case ExtendedKey(kScanAltT): tools.tool = Tool::kTyping; break;
      case 'B': tools.tool = Tool::kBrush; break;
      case 'H': tools.tool = Tool::kHalfBlock; break;
      case 'S': tools.tool = Tool::kShade; break;
      case 'C': tools.tool = Tool::kColour; break;
      case 'L': tools.tool = Tool::kLine; break;
      case 'R': tools.tool = Tool::kRectangle; break;
      case 'E': tools.tool = Tool::kEllipse; break;
      case 'F': tools.tool = Tool::kFill; break;
      default: continue;
    }
    if (tools.tool != before) tools.corner.reset();
    tools.colourChanged = false;
    return CloseMenu(ctx, {row, row + 1});
  }
}

void ChooseBrushSize(Context& ctx) {
  const int row = ctx.state.editRows;
  ShowMenuLine(ctx, row, kSizeMenu);
  SetTextAttribute(ctx, 0x07);
  for (;;) {
    const KeyCode key = MenuAnswer(ctx, {{kSizeMenu, 1, row}});
    if (key >= '1' && key <= '9') {
      ctx.tools.brushSize = key - '0';
    } else if (key == ExtendedKey(kScanAltW)) {
      ctx.tools.brushSize = ctx.tools.brushSize % 9 + 1;
    } else if (key != 27 && key != 13) {
      continue;
    }
    return CloseMenu(ctx, {row});
  }
}

void ChooseMirror(Context& ctx) {
  const int row = ctx.state.editRows;
  ShowMenuLine(ctx, row, kMirrorMenu);
  SetTextAttribute(ctx, 0x07);
  ToolState& tools = ctx.tools;
  for (;;) {
    const KeyCode key = MenuAnswer(ctx, {{kMirrorMenu, 1, row}});
    switch (key) {
      case 'O': tools.mirror = MirrorMode::kOff; break;
      case 'L': tools.mirror = MirrorMode::kLeftRight; break;
      case 'T': tools.mirror = MirrorMode::kTopBottom; break;
      case 'B': tools.mirror = MirrorMode::kBoth; break;
      case ExtendedKey(kScanAltQ):
        tools.mirror = MirrorMode((int(tools.mirror) + 1) % 4);
        break;
      case 'C':
        tools.axisColumnSum = AxisThrough(ctx.state.cursorColumn);
        TurnOn(tools, true);
        break;
      case 'R':
        tools.axisRowSum = AxisThrough(ctx.state.CursorPageRow());
        TurnOn(tools, false);
        break;
      case 'M': tools.axisColumnSum = tools.axisRowSum = 0; break;
      case 27: case 13: break;
      default: continue;
    }
    return CloseMenu(ctx, {row});
  }
}

}  // namespace kolbrix
