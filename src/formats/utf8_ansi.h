#pragma once
#include "page/picture.h"
#include "formats/direct_colours.h"
#include "formats/format_result.h"
#include "page/palette_font.h"

namespace kolbrix {

// Rows 1 .. last used row for a present-day terminal: UTF-8 text, 24-bit colours taken from
// the palette through the text-colour register map, bright backgrounds as colours 8..15 (or,
// with `blink`, attribute bit 7 as the terminal's blink over backgrounds 0..7), and every line
// ending with a colour reset and a line feed. Colours the file gave directly (`direct`) are
// drawn as given.
ByteVector EncodeUtf8Ansi(PictureView page, const Palette& palette, bool blink = false,
                          const DirectColours* direct = nullptr);

}  // namespace kolbrix
