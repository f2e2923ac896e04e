#include "blocks/block_selection.h"
#include "config/config_screen.h"
#include "core/function_keys.h"
#include "core/main_loop.h"
#include "core/movement.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/quick_palette.h"
#include "core/quit.h"
#include "core/shell.h"
#include "core/status_line.h"
#include "core/typing.h"
#include "core/wrapped_commands.h"
#include "editors/palette_editor.h"
#include "ui/keys.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

// The arrows scroll the side pane instead while Scroll Lock is on in the 132-column modes.
bool SidePaneKeys(const Context& ctx) { return ctx.state.videoMode >= 3 && ScrollOn(ctx); }

void DispatchScan(Context& ctx, uint8_t scan) {
  EditorState& s = ctx.state;
  if (scan >= 0x3B && scan <= 0x44) return TypeFromSet(ctx, scan - 0x3B + 1);
  if (scan >= 0x68 && scan <= 0x71) {
    s.charSet = uint8_t(scan - 0x68 + 1);
    return;
  }
  if (scan >= 0x5E && scan <= 0x62) {
    s.charSet = uint8_t(scan - 0x5E + 11);
    return;
  }
  switch (scan) {
    case 0x0F: return BackTab(ctx);
    case 0x53: return DeleteAtCursor(ctx);
    case 0x4B: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, -1, 0) : MoveLeft(ctx);
    case 0x4D: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 1, 0) : MoveRight(ctx);
    case 0x48: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, -1) : MoveUp(ctx);
    case 0x50: return SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, 1) : MoveDown(ctx);
    case 0x47: return LineStart(ctx);
    case 0x4F: return LineEnd(ctx);
    case 0x49: return PageUp(ctx);
    case 0x51: return PageDown(ctx);
    case 0x77: return PageTop(ctx);
    case 0x75: return PageBottom(ctx);
    case 0x73: return DeleteColumn(ctx);
    case 0x74: return InsertColumn(ctx);
    case 0x1E: return WrappedSelectScreenColors(ctx);
    case 0x30: return BlockSelection(ctx);
    case 0x2E: return ClearPageCommand(ctx);
    case 0x20: return DeleteRow(ctx);
    case 0x12: return PaletteEditor(ctx);
    case 0x21: return WrappedFontEditor(ctx);
    case 0x23: return WrappedHelp(ctx);
    case 0x17: return InsertRow(ctx);
    case 0x24: return DosShell(ctx);
    case 0x25: return WrappedConfigScreen(ctx);
    case 0x26: return WrappedLoad(ctx);
    case 0x32: return VideoModeCommand(ctx);
    case 0x31: return WrappedSwitchPage(ctx);
    case 0x18: return ShowInfo(ctx);
    case 0x13: return ToggleRuler(ctx);
    case 0x1F: return WrappedSave(ctx);
    case 0x2D: return Quit(ctx);
    case 0x2C: return DefaultColoursAndFont(ctx);
    case 0x82: s.dragMode = !s.dragMode; return;
    default: return;  // every other key is ignored
  }
}

}  // namespace

void DispatchKey(Context& ctx) {
  EditorState& s = ctx.state;
  const uint8_t c = s.keyChar;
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
  }
  if (c == 0) DispatchScan(ctx, s.keyScan);
}

}  // namespace kolbrix
