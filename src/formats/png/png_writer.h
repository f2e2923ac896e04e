#pragma once
#include <string>

#include "page/picture.h"
#include "formats/format_result.h"
#include "formats/picture_render.h"
#include "page/palette_font.h"

namespace kolbrix {

// Rows 1 .. last used row (one blank row for an empty page) drawn with the font and the
// palette as a 16-colour PNG, compressed for speed rather than size.
ByteVector EncodePicturePng(PictureView page, const Palette& palette, const Font& font,
                            const RenderOptions& options);

FormatResult WritePicturePng(const std::string& path, PictureView page,
                             const Palette& palette, const Font& font,
                             const RenderOptions& options);

}  // namespace kolbrix
