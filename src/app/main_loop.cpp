#include "app/main_loop.h"

#include "app/screen_guard.h"
#include "blocks/block_selection.h"
#include "core/autosave_steps.h"
#include "core/movement.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/paste_typing.h"
#include "core/quick_palette.h"
#include "core/remembered_files.h"
#include "core/status_line.h"
#include "core/undo.h"
#include "files/load_command.h"
#include "shared_canvas/shared_canvas.h"
#include "tools/tool_mouse.h"
#include "tools/tool_overlay.h"
#include "tools/tool_status.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "video/colour_effects.h"

#include <string>
#include <utility>

namespace kolbrix {

namespace {
constexpr int kWheelRows = 3;  // a notch of the wheel, as most programs scroll text
}  // namespace

void MainLoopPass(Context& ctx) {
  EditorState& s = ctx.state;
  // What others drew on a shared canvas comes onto the page before it is drawn.
  SharedCanvasBeginPass(ctx);
  AutosaveTick(ctx);
  if (s.dragMode) {
    ChangingRows(ctx, s.CursorPageRow(), s.CursorPageRow(), ChangeKind::kRun);
    ctx.page->At(s.cursorColumn, s.CursorPageRow()).attribute = s.DrawingAttribute();
  }
  DrawWindow(ctx);
  DrawToolOverlay(ctx);
  DrawSharedCursors(ctx);
  if (!s.rulerOn) DrawIndicators(ctx);
  IdleDimmer(ctx);
  if (s.mousePresent) {
    TrackMouseCursor(ctx);
    FollowPointerHalf(ctx);
  }
  if (const int steps = TakeWheel(ctx)) ScrollView(ctx, kWheelRows * steps);
  // Pasted text comes before the keys that follow it, and does not pass the type-ahead buffer.
  const bool keyWaiting = !PasteWaiting(ctx) && KeyWaiting(ctx);
  if (PasteWaiting(ctx)) {
    TypePasted(ctx);
    PointerToCursor(ctx);
  } else if (keyWaiting) {
    s.idleCount = 0;
    s.keyChar = s.keyScan = 0;
    ReadKeyPair(ctx, s.keyChar, s.keyScan);
    FlushKeys(ctx);  // the hosts hand keys over one at a time: no typed key waits here
    DispatchKey(ctx);
    PointerToCursor(ctx);
    PointerToPixelCursor(ctx);
  } else if (!ctx.pc.droppedFiles.empty()) {
    s.idleCount = 0;
    const std::string path = std::move(ctx.pc.droppedFiles.front());
    ctx.pc.droppedFiles.pop_front();
    EndChange(ctx);  // typing before the drop is a step of its own
    RunGuarded(ctx, Screen::kDialog, [&] { LoadNamedFile(ctx, path); });
    EndChange(ctx);
    PointerToCursor(ctx);
  }
  StatusRefresh(ctx);
  DrawToolStatus(ctx);
  DrawSharedNotes(ctx);
  ctx.pc.SetTitle(CurrentPageFileName(ctx), SidePaneKeys(ctx));
  // The ruler is drawn without the retrace wait that paces the loop under the status line;
  // wait here instead, or the loop spins and 2000 passes go by in a blink (the idle dimmer
  // would then start at once and eat the next key).
  if (s.rulerOn) WaitRetrace(ctx);
  if (s.mousePresent) {
    if (SecondaryDown(ctx)) QuickPalette(ctx);
    if (PrimaryDown(ctx) && ctx.tools.DrawingToolChosen()) {
      DrawWithMouse(ctx);
    } else if (PrimaryDown(ctx)) {
      DragBlock(ctx);
      EndChange(ctx);
    }
  }
  // Whatever the pass changed on a shared canvas, by any command, goes to the others.
  SharedCanvasEndPass(ctx);
}

void MainLoop(Context& ctx) {
  for (;;) MainLoopPass(ctx);
}

}  // namespace kolbrix
