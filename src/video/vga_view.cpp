#include "video/vga_view.h"

#include <algorithm>

#include "formats/picture_render.h"
#include "pc/scan_codes.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {

// Up and Down move a text row, a wheel step three, as a person expects from a page of text.
constexpr int kRowStep = kGlyphRows;
constexpr int kWheelStep = 3 * kGlyphRows;

int Clamped(int top, int shown, int height) {
  return std::clamp(top, 0, std::max(0, height - shown));
}

bool ClickDown(Context& ctx) { return LeftDown(ctx) || RightDown(ctx); }

}  // namespace

std::optional<int> ScrolledTop(uint8_t character, uint8_t scan, int top, int shown, int height) {
  if (character != 0) return std::nullopt;
  switch (scan) {
    case kScanUp: return Clamped(top - kRowStep, shown, height);
    case kScanDown: return Clamped(top + kRowStep, shown, height);
    case kScanPgUp: return Clamped(top - shown, shown, height);
    case kScanPgDn: return Clamped(top + shown, shown, height);
    case kScanHome: return 0;
    case kScanEnd: return Clamped(height, shown, height);
    default: return std::nullopt;
  }
}

int WheelScrolledTop(int steps, int top, int shown, int height) {
  return Clamped(top + steps * kWheelStep, shown, height);
}

void ViewInVga(Context& ctx) {
  Pc& pc = ctx.pc;
  // The font plane holds the user's font only in 80x25; the other modes show the BIOS's.
  if (ctx.state.videoMode == 1) CaptureWorkingFont(ctx);
  Palette colours{};
  ReadPalette(ctx, colours);
  const int dots = pc.vga.NineDotCells() ? 9 : 8;
  const PixelImage image = RenderPicture(*ctx.page, colours, ctx.colours.workingFont, RenderOptions{dots, 1});

  pc.mouse.TakeWheel();  // turns from before the view are not for it
  int top = 0;
  for (bool viewing = true; viewing;) {
    const int shown = std::max(1, pc.ShowPixels(image, top));
    for (;;) {
      if (const int steps = ctx.state.mousePresent ? pc.mouse.TakeWheel() : 0) {
        top = WheelScrolledTop(steps, top, shown, image.height);
        break;
      }
      if (KeyWaiting(ctx)) {
        uint8_t character, scan;
        ReadKeyPair(ctx, character, scan);
        const std::optional<int> next = ScrolledTop(character, scan, top, shown, image.height);
        viewing = next.has_value();
        top = next.value_or(top);
        break;
      }
      if (ClickDown(ctx)) {
        // The click is the view's: the editor must not take the held button for a block.
        while (ClickDown(ctx)) pc.WaitRetrace();
        viewing = false;
        break;
      }
      pc.WaitRetrace();
    }
  }
  pc.EndPixels();
}

}  // namespace kolbrix
