#include "core/mode_switch.h"

#include "core/pages.h"
#include "core/status_line.h"
#include "ui/mouse.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

void EnterNextLayout(Context& ctx) {
  NextVideoMode(ctx);
  if (ctx.state.videoMode >= 3) DrawSidePane(ctx);
}

}  // namespace

void ReenterVideoMode(Context& ctx) {
  --ctx.state.videoMode;  // 1 becomes 0; the switch advances it back
  EnterNextLayout(ctx);
}

void RestoreVideoMode(Context& ctx) {
  ProgramVideoMode(ctx);
  if (ctx.state.videoMode >= 3) DrawSidePane(ctx);
}

void VideoModeCommand(Context& ctx) {
  CapturePaletteStep(ctx);
  SaveFontStep(ctx);
  EnterNextLayout(ctx);
  RestoreFontStep(ctx);
  RestorePaletteStep(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

}  // namespace kolbrix
