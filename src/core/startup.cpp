#include "core/startup.h"

#include "core/page.h"
#include "core/status_line.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

void StartUp(Context& ctx, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) ctx.state.commandLine += argument;
  if (ctx.state.commandLine.size() > 80) ctx.state.commandLine.resize(80);
  SetTextAttribute(ctx, 0x07);
  ctx.pc.vga.SetMode3();
  SetCursorShape(ctx, kCursorHidden);
  BrightBackgrounds(ctx);
  CaptureFont(ctx, ctx.colours.defaultFont);
  CaptureWorkingPalette(ctx);
  CaptureDefaultPalette(ctx);
  SetTypematic(ctx, 0, 0);
  ctx.state.idleCount = 0;
  ClearPage(ctx);
  MouseInit(ctx);
  if (ctx.state.commandLine.find("/M") != std::string::npos) ctx.state.mousePresent = false;
  FillCells(ScreenCells(ctx), 4000, kBlankWord);
  SelectNarrowCells(ctx);
  FlushKeys(ctx);
  StatusRefresh(ctx);
  DrawIndicators(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  if (ctx.state.mousePresent) {
    SetEditingMouseArea(ctx);
    MoveMouse(ctx, 0, 1);
  }
}

}  // namespace kolbrix
