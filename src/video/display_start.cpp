#include "video/display_start.h"

#include "ui/screen.h"

namespace kolbrix {

void SetDisplayStartLine(Context& ctx, int pixelRow) {
  Vga& vga = ctx.pc.vga;
  const int start = (pixelRow / 16) * 80;
  vga.WriteCrtc(0x0C, uint8_t(start >> 8));
  vga.WriteCrtc(0x0D, uint8_t(start & 0xFF));
  WaitRetrace(ctx);  // until the retrace has begun
  vga.WriteCrtc(0x08, uint8_t(pixelRow % 16));
  // The retrace of the virtual PC is over as soon as the wait returns.
}

}  // namespace kolbrix
