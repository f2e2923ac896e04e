#include "video/palette_registers.h"

namespace kolbrix {

std::array<uint8_t, 3> ReadDacRegister(Context& ctx, int reg) { return ctx.pc.vga.ReadDac(reg); }

void WriteDacRegister(Context& ctx, int reg, uint8_t red, uint8_t green, uint8_t blue) {
  ctx.pc.vga.WriteDac(reg, red, green, blue);
}

void ReadPalette(Context& ctx, Palette& into) {
  for (int reg = 0; reg < 256; ++reg) {
    const auto rgb = ReadDacRegister(ctx, reg);
    std::copy(rgb.begin(), rgb.end(), into.begin() + reg * 3);
  }
}

void WritePalette(Context& ctx, const Palette& from) {
  for (int reg = 0; reg < 256; ++reg)
    WriteDacRegister(ctx, reg, from[std::size_t(reg * 3)], from[std::size_t(reg * 3 + 1)],
                     from[std::size_t(reg * 3 + 2)]);
}

void CaptureWorkingPalette(Context& ctx) { ReadPalette(ctx, ctx.colours.workingPalette); }
void ApplyWorkingPalette(Context& ctx) { WritePalette(ctx, ctx.colours.workingPalette); }
void CaptureDefaultPalette(Context& ctx) { ReadPalette(ctx, ctx.colours.defaultPalette); }
void ApplyDefaultPalette(Context& ctx) { WritePalette(ctx, ctx.colours.defaultPalette); }
void BackupPalette(Context& ctx) { ctx.colours.savedPalette = ctx.colours.workingPalette; }
void RestorePalette(Context& ctx) { ctx.colours.workingPalette = ctx.colours.savedPalette; }

}  // namespace kolbrix
