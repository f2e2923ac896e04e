#pragma once
#include <array>
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// What the palette editor draws over the picture, placed from the bottom of the screen.

// The rule and the three help lines on the bottom four rows.
void DrawPaletteHelp(Context& ctx);
// The frame at columns 48..80 and the colour bars of colours 1..15.
void DrawPaletteFrame(Context& ctx);
// One colour's red, green and blue at columns 68, 72 and 76 of its row; `highlighted` is the
// component (1 red, 2 green, 3 blue) shown white on light grey, 0 for none.
void DrawColourValues(Context& ctx, int colour, const std::array<uint8_t, 3>& rgb, int highlighted);

}  // namespace kolbrix
