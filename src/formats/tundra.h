#pragma once
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"
#include "page/palette_font.h"

namespace kolbrix {

// TundraDraw: the byte 24 and "TUNDRA24", then a stream in which 1 and two 4-byte big-endian
// numbers (row, column, from 0) place the cursor; 2, 4 or 6 and a character draw it after
// setting the foreground, the background or both from 4-byte 0RGB colours; any other byte is a
// character. Rows are 80 cells wide; the picture is emptied first.
//
// A picture of 16 colours or fewer gets them as its own: each goes to the text colour whose
// register in `palette` is nearest, and `ownColours` tells the caller to keep the palette. With
// more, every colour becomes the nearest of the palette's 16.
struct TundraResult {
  FormatResult result;
  bool ownColours = false;
};
TundraResult DecodeTundra(ByteSpan data, Picture& picture, Palette& palette);

FormatResult ReadTundra(PictureInput& input, LoadedPicture& loaded);

}  // namespace kolbrix
