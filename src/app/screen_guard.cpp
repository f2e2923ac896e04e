/*
 * Captures colours and font before a whole-screen command and restores them before the window
 * redraw, so both halves must get the same screen value.
 */
#include "app/screen_guard.h"

#include "core/page.h"
#include "core/status_line.h"
#include "ui/mouse.h"
#include "video/video_modes.h"

namespace kolbrix {

void BeforeCommand(Context& ctx, Screen screen) {
  if (screen == Screen::kWhole) PreserveColoursAndFont(ctx);
}

void AfterCommand(Context& ctx, Screen screen) {
  if (screen == Screen::kKept) return;
  if (screen == Screen::kWhole) RestoreColoursAndFont(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

}  // namespace kolbrix
