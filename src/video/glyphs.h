#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// One glyph between memory and plane 2, with the sequencer and graphics controller switched to
// the plane and put back, interrupts off meanwhile.
void ReadGlyph(Context& ctx, int code, uint8_t* destination);
void WriteGlyph(Context& ctx, int code, const uint8_t* source);

void CaptureFont(Context& ctx, Font& into);
void ApplyFont(Context& ctx, const Font& from);
void CaptureWorkingFont(Context& ctx);
void ApplyWorkingFont(Context& ctx);
// INT 10h AX=1110h: 256 glyphs of 16 bytes into font block 0, character height adjusted.
void LoadFontThroughBios(Context& ctx, const Font& font);

}  // namespace kolbrix
