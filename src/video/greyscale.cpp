#include "video/greyscale.h"

#include "video/palette_registers.h"

namespace kolbrix {

Palette GreyscaleOf(const Palette& palette) {
  Palette grey{};
  for (std::size_t reg = 0; reg < 256; ++reg) {
    const int red = palette[reg * 3], green = palette[reg * 3 + 1], blue = palette[reg * 3 + 2];
    const auto value = uint8_t((30 * red + 59 * green + 11 * blue + 50) / 100);
    grey[reg * 3] = grey[reg * 3 + 1] = grey[reg * 3 + 2] = value;
  }
  return grey;
}

void ComputeGreyscalePalette(Context& ctx) {
  Palette dac{};
  ReadPalette(ctx, dac);
  ctx.colours.greyscalePalette = GreyscaleOf(dac);
}

void ToggleGreyscale(Context& ctx) {
  ColourCopies& colours = ctx.colours;
  if (colours.greyscaleShown) return EndGreyscale(ctx);
  colours.greyscalePalette = GreyscaleOf(colours.workingPalette);
  WritePalette(ctx, colours.greyscalePalette);
  colours.greyscaleShown = true;
}

void EndGreyscale(Context& ctx) {
  if (!ctx.colours.greyscaleShown) return;
  ApplyWorkingPalette(ctx);
  ctx.colours.greyscaleShown = false;
}

}  // namespace kolbrix
