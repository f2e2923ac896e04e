#include "app/main_loop.h"
#include "ui/screen.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

void DefaultColoursAndFont(Context& ctx) {
  FillCells(ScreenCells(ctx), 32767, 0x0000);
  ctx.pc.vga.SetMode3();
  SelectNarrowCells(ctx);
  ctx.state.videoMode = 1;
  ctx.state.screenColumns = 80;
  ctx.state.editRows = 24;
  BrightBackgrounds(ctx);
  CaptureWorkingPalette(ctx);
}

}  // namespace kolbrix
