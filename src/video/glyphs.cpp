#include "video/glyphs.h"

namespace kolbrix {

namespace {

void MapPlaneTwo(Vga& vga) {
  vga.WriteSequencer(2, 0x04);  // write plane 2 only
  vga.WriteSequencer(4, 0x07);  // sequential addressing
  vga.WriteGraphics(4, 0x02);   // read plane 2
  vga.WriteGraphics(5, 0x00);
  vga.WriteGraphics(6, 0x00);   // window at A000h, no odd/even chaining
}

void MapTextMode(Vga& vga) {
  vga.WriteSequencer(2, 0x03);
  vga.WriteSequencer(4, 0x03);
  vga.WriteGraphics(4, 0x00);
  vga.WriteGraphics(5, 0x10);
  vga.WriteGraphics(6, 0x0E);
}

}  // namespace

// The virtual PC has no interrupts to hold off; the register sequence is what matters.
void ReadGlyph(Context& ctx, int code, uint8_t* destination) {
  Vga& vga = ctx.pc.vga;
  MapPlaneTwo(vga);
  for (int i = 0; i < 16; ++i) destination[i] = vga.ReadVideoWindow(32 * code + i);
  MapTextMode(vga);
}

void WriteGlyph(Context& ctx, int code, const uint8_t* source) {
  Vga& vga = ctx.pc.vga;
  MapPlaneTwo(vga);
  for (int i = 0; i < 16; ++i) vga.WriteVideoWindow(32 * code + i, source[i]);
  MapTextMode(vga);
}

void CaptureFont(Context& ctx, Font& into) {
  for (int code = 0; code < 256; ++code) ReadGlyph(ctx, code, into.data() + code * 16);
}

void ApplyFont(Context& ctx, const Font& from) {
  for (int code = 0; code < 256; ++code) WriteGlyph(ctx, code, from.data() + code * 16);
}

void CaptureWorkingFont(Context& ctx) { CaptureFont(ctx, ctx.colours.workingFont); }
void ApplyWorkingFont(Context& ctx) { ApplyFont(ctx, ctx.colours.workingFont); }

void LoadFontThroughBios(Context& ctx, const Font& font) {
  ctx.pc.vga.LoadUserFont(font.data(), 16, 256, 0);
}

}  // namespace kolbrix
