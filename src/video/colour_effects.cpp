#include "video/colour_effects.h"

#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "video/palette_registers.h"

namespace kolbrix {

void FadeIn(Context& ctx) {
  const Palette& target = ctx.colours.workingPalette;
  for (int step = 0; step < 64; ++step) {
    WaitRetrace(ctx);
    for (int reg = 0; reg < 256; ++reg) {
      auto rgb = ReadDacRegister(ctx, reg);
      for (int i = 0; i < 3; ++i)
        if (rgb[std::size_t(i)] < target[std::size_t(reg * 3 + i)]) ++rgb[std::size_t(i)];
      WriteDacRegister(ctx, reg, rgb[0], rgb[1], rgb[2]);
    }
  }
}

void ReleaseTimeSlice(Context& ctx) { ctx.pc.Delay(1); }

void IdleDimmer(Context& ctx) {
  EditorState& s = ctx.state;
  if (++s.idleCount != ctx.idleThreshold) return;
  const int noteColumn = MouseColumn(ctx), noteRow = MouseRow(ctx);
  auto mouseMoved = [&](int column, int row) {
    return s.mousePresent && (MouseColumn(ctx) != column || MouseRow(ctx) != row);
  };
  const bool releaseSlices = s.commandLine.find("/T") == std::string::npos;
  for (;;) {
    const int waitColumn = MouseColumn(ctx), waitRow = MouseRow(ctx);
    for (int ms = 0; ms < 5000; ++ms) {
      if (KeyWaiting(ctx) || PasteWaiting(ctx) || mouseMoved(waitColumn, waitRow) || ctx.pc.HasNews())
        break;
      ctx.pc.Delay(1);
    }
    if (releaseSlices) ReleaseTimeSlice(ctx);
    WaitRetrace(ctx);
    for (int reg = 1; reg <= 64; ++reg) {
      auto rgb = ReadDacRegister(ctx, reg);
      for (auto& component : rgb)
        if (component > 0) --component;
      WriteDacRegister(ctx, reg, rgb[0], rgb[1], rgb[2]);
    }
    // Others drawing on a shared canvas end it too: what they draw shows at once.
    if (mouseMoved(noteColumn, noteRow) || KeyWaiting(ctx) || PasteWaiting(ctx) || ctx.pc.HasNews())
      break;
  }
  // The key that ends the dimming is the one the person meant: it stays for the caller.
  s.idleCount = 0;
  ApplyWorkingPalette(ctx);
  MoveMouse(ctx, noteColumn, noteRow);
}

}  // namespace kolbrix
