#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// "XBIN", 0x1A, width and height (little-endian 16 bits), font height, flags; then the palette
// (16 text colours of red, green, blue 0..63) and the font (256 or 512 glyphs of font height
// bytes) when the flags say so; then the cells, raw or compressed row by row.
inline constexpr std::size_t kXbinHeaderBytes = 11;
inline constexpr std::size_t kXbinPaletteBytes = 16 * 3;
inline constexpr uint8_t kXbinPalette = 0x01;
inline constexpr uint8_t kXbinFont = 0x02;
inline constexpr uint8_t kXbinCompressed = 0x04;
inline constexpr uint8_t kXbinNonBlink = 0x08;
inline constexpr uint8_t kXbin512Characters = 0x10;

struct XbinHeader {
  int width = 0;
  int height = 0;
  int fontHeight = 16;
  uint8_t flags = 0;
};

// The header of a file, or nothing when it does not begin like one.
std::optional<XbinHeader> ParseXbinHeader(ByteSpan file);

// Rows 1 .. last used row at the picture's width, with the text colours of `palette` (through
// the attribute map) and the top `fontHeight` rows of the glyphs of `font` (and of `highFont`,
// the second half of a 512-character font), compressed when that is smaller, in non-blink
// mode (bit 7 of an attribute is a bright background, as the editor shows it). A picture of
// more rows than the header can count is refused.
FormatResult EncodeXbin(PictureView picture, const Palette& palette, const Font& font,
                        ByteVector& out, int fontHeight = 16, const Font* highFont = nullptr);

// The run encoding of one row of cells.
void CompressXbinRow(const Cell* cells, int width, ByteVector& out);

// The cells at the header's width and height; the palette's 16 colours go to the registers
// the attribute map shows them through, the glyphs (their first 16 rows) into the font, its
// height into `fontHeight`, and the second half of a 512-character font into `highFont`. A file in blink mode
// keeps its attributes: bit 7 shows as a bright background. What the load leaves out of the
// file is told in `notes`.
FormatResult ReadXbin(PictureInput& input, LoadedPicture& loaded);

}  // namespace kolbrix
