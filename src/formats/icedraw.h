#pragma once
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"
#include "page/palette_font.h"

namespace kolbrix {

// iCEDraw: a 12-byte header (the byte 4, the version text, then the window's left, top, right
// and bottom as 16-bit little-endian numbers), the cells as character and attribute pairs, in
// which the pair 1, 0 starts a run (a 16-bit count, then the cell to repeat), then the font
// (256 glyphs of 16 bytes) and 16 colours of red, green and blue (0..63) to end the file. Rows
// are right + 1 cells wide; the picture is emptied first.
FormatResult DecodeIdf(ByteSpan data, Picture& picture, Palette& palette, Font& font);

FormatResult ReadIdf(PictureInput& input, LoadedPicture& loaded);

}  // namespace kolbrix
