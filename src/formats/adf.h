#pragma once
#include <cstddef>
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"
#include "formats/format_settings.h"
#include "page/palette_font.h"

namespace kolbrix {

// Version byte, 64 palette registers, font, then the image rows.
inline constexpr std::size_t kAdfPaletteOffset = 1;
inline constexpr std::size_t kAdfPaletteBytes = 64 * 3;
inline constexpr std::size_t kAdfFontOffset = kAdfPaletteOffset + kAdfPaletteBytes;
inline constexpr std::size_t kAdfImageOffset = kAdfFontOffset + 4096;  // 4289

// Version 1, registers 0..63 of `palette`, `font`, rows 1 .. last used row.
ByteVector EncodeAdf(const PageBuffer& page, const Palette& palette, const Font& font);

// Loads picture data (no SAUCE record): registers 0..63 into `palette`, the glyphs into
// `font` and the image from row 1, column 1. A short file loads what it has; the rest of the
// palette and font keep their values. Image rows past row 400 are dropped.
void LoadAdfData(ByteSpan picture, PageBuffer& page, Palette& palette, Font& font);

// A whole file: a SAUCE record at its end is not taken for cells.
void DecodeAdf(ByteSpan file, PageBuffer& page, Palette& palette, Font& font);

FormatResult WriteAdf(const std::string& path, const PageBuffer& page, const Palette& palette,
                      const Font& font);
// The same with the palette and font of the settings.
FormatResult WriteAdf(const std::string& path, const PageBuffer& page,
                      const FormatSettings& settings);
FormatResult ReadAdf(const std::string& path, PageBuffer& page, Palette& palette, Font& font);

}  // namespace kolbrix
