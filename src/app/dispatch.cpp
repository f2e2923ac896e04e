#include "blocks/block_selection.h"
#include "config/config_screen.h"
#include "core/colour_commands.h"
#include "core/function_keys.h"
#include "app/main_loop.h"
#include "core/movement.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/quick_palette.h"
#include "core/quit.h"
#include "core/shell.h"
#include "core/status_line.h"
#include "core/typing.h"
#include "core/undo.h"
#include "app/wrapped_commands.h"
#include "editors/palette_editor.h"
#include "pc/scan_codes.h"
#include "ui/keys.h"
#include "video/vga_view.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

bool MovementKey(uint8_t character, uint8_t scan) {
  if (character == 9 || character == 13) return true;
  if (character != 0) return false;
  switch (scan) {
    case kScanShiftTab: case kScanLeft: case kScanRight: case kScanUp: case kScanDown:
    case kScanHome: case kScanEnd: case kScanPgUp: case kScanPgDn: case kScanCtrlHome:
    case kScanCtrlEnd: return true;
    default: return false;
  }
}

// A run of typing is one step, and so is colour dragging with the movements that carry it; any
// other key ends the step, so that every command is a step of its own.
bool KeepsRunOpen(const EditorState& s) {
  const uint8_t c = s.keyChar, scan = s.keyScan;
  if ((c >= 31 && c <= 254) || (c == 0 && scan >= kScanF1 && scan <= kScanF10)) return true;
  return s.dragMode && MovementKey(c, scan);
}

void DispatchScan(Context& ctx, uint8_t scan) {
  EditorState& s = ctx.state;
  if (scan >= kScanF1 && scan <= kScanF10) return TypeFromSet(ctx, scan - kScanF1 + 1);
  if (scan >= kScanAltF1 && scan <= kScanAltF10) {
    s.charSet = uint8_t(scan - kScanAltF1 + 1);
    return;
  }
  if (scan >= kScanCtrlF1 && scan <= kScanCtrlF5) {
    s.charSet = uint8_t(scan - kScanCtrlF1 + 11);
    return;
  }
  switch (scan) {
    case kScanShiftTab: return BackTab(ctx);
    case kScanDel: return DeleteAtCursor(ctx);
    case kScanLeft: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, -1, 0) : MoveLeft(ctx);
    case kScanRight: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 1, 0) : MoveRight(ctx);
    case kScanUp: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, -1) : MoveUp(ctx);
    case kScanDown: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, 1) : MoveDown(ctx);
    case kScanHome: return LineStart(ctx);
    case kScanEnd: return LineEnd(ctx);
    case kScanPgUp: return PageUp(ctx);
    case kScanPgDn: return PageDown(ctx);
    case kScanCtrlHome: return PageTop(ctx);
    case kScanCtrlEnd: return PageBottom(ctx);
    case kScanCtrlLeft: return DeleteColumn(ctx);
    case kScanCtrlRight: return InsertColumn(ctx);
    case kScanAltA: return WrappedSelectScreenColors(ctx);
    case kScanAltB: return BlockSelection(ctx);
    case kScanAltC: return ClearPageCommand(ctx);
    case kScanAltD: return DeleteRow(ctx);
    case kScanAltE: return PaletteEditor(ctx);
    case kScanAltF: return WrappedFontEditor(ctx);
    case kScanAltH: return WrappedHelp(ctx);
    case kScanAltI: return InsertRow(ctx);
    case kScanAltJ: return DosShell(ctx);
    case kScanAltK: return WrappedConfigScreen(ctx);
    case kScanAltL: return WrappedLoad(ctx);
    case kScanAltM: return VideoModeCommand(ctx);
    case kScanAltN: return WrappedSwitchPage(ctx);
    case kScanAltO: return ShowInfo(ctx);
    case kScanAltR: return ToggleRuler(ctx);
    case kScanAltS: return WrappedSave(ctx);
    case kScanAltV: return ViewInVga(ctx);
    case kScanAltX: return Quit(ctx);
    case kScanAltZ: return DefaultColoursAndFont(ctx);
    case kScanAltMinus: s.dragMode = !s.dragMode; return;
    case kScanAltU: return UndoChange(ctx);
    case kScanAltY: return RedoChange(ctx);
    case kScanAltP: return PickUpColour(ctx);
    case kScanAltG: return GreyscaleWorkingPalette(ctx);
    default: return;  // every other key is ignored
  }
}

}  // namespace

void DispatchKey(Context& ctx) {
  EditorState& s = ctx.state;
  const uint8_t c = s.keyChar;
  const bool keepsRunOpen = KeepsRunOpen(s);
  if (c == 9) {
    TabForward(ctx);
  } else if (c == 8) {
    EraseLeft(ctx);
    if (InsertOn(ctx)) DeleteAtCursor(ctx);
  } else if (c == 27) {
    s.keyChar = s.keyScan = 0;
    QuickPalette(ctx);
  } else if (c == 13) {
    NewLine(ctx);
  } else if (c >= 31 && c <= 254) {
    TypeCharacter(ctx, c);
  } else if (c == 26) {  // Ctrl-Z
    UndoChange(ctx);
  } else if (c == 25) {  // Ctrl-Y
    RedoChange(ctx);
  }
  if (c == 0) DispatchScan(ctx, s.keyScan);
  if (!keepsRunOpen) EndChange(ctx);
}

}  // namespace kolbrix
