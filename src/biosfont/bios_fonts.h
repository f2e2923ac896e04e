#pragma once
#include <array>
#include <cstdint>

#include "page/palette_font.h"

namespace kolbrix {

// The VGA BIOS's own code page 437 fonts, taken from the ROM image at build time.
// The 8x16 font of text mode 3: 256 glyphs of 16 rows, bit 7 leftmost.
const Font& BiosFont8x16();
// The 8x8 font of the 50-row mode: 256 glyphs of 8 rows.
const std::array<uint8_t, 2048>& BiosFont8x8();
// The same glyphs in the 16-byte slots of a Font, rows 8..15 blank, as the 50-row mode puts
// them in the font plane.
const Font& BiosFont8x8InSlots();

// The DAC right after setting text mode 3: the 64-colour set in registers 0..63, the rest black.
const Palette& DefaultDacPalette();

}  // namespace kolbrix
