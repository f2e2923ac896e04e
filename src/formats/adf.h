#pragma once
#include <cstddef>
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// Version byte, 64 palette registers, font, then the image rows.
inline constexpr std::size_t kAdfPaletteOffset = 1;
inline constexpr std::size_t kAdfPaletteBytes = 64 * 3;
inline constexpr std::size_t kAdfFontOffset = kAdfPaletteOffset + kAdfPaletteBytes;
inline constexpr std::size_t kAdfImageOffset = kAdfFontOffset + 4096;  // 4289

// Version 1, registers 0..63 of `palette`, `font`, rows 1 .. last used row (80 columns: a
// narrower picture is padded with blanks, a wider one cut).
ByteVector EncodeAdf(PictureView picture, const Palette& palette, const Font& font);

// Registers 0..63 into the palette, the glyphs into the font and the image (80 columns)
// into the picture. A short file loads what it has; the rest of the palette and font keep
// their values.
FormatResult ReadAdf(PictureInput& input, LoadedPicture& loaded);

// A whole file: a SAUCE record at its end is not taken for cells.
void DecodeAdf(ByteSpan file, Picture& picture, Palette& palette, Font& font);

}  // namespace kolbrix
