#pragma once
#include <functional>
#include <string>

#include "page/picture.h"
#include "formats/format_result.h"
#include "formats/picture_render.h"
#include "page/palette_font.h"

namespace kolbrix {

// Takes the bytes of an image as they are made; false stops the image.
using PngSink = std::function<bool(ByteSpan)>;

// Rows 1 .. last used row (one blank row for an empty page) drawn with the font and the
// palette as a 16-colour PNG, compressed for speed rather than size. The image is made one
// text row at a time and handed to `sink` in pieces: its pixels are never held whole.
FormatResult StreamPicturePng(PictureView page, const Palette& palette, const Font& font,
                              const RenderOptions& options, const PngSink& sink);

// Colours given directly (`options.direct`) are drawn as given, up to 240 of them; `notice`
// counts those beyond, which take the nearest.

// The same image in memory (empty when it could not be made).
ByteVector EncodePicturePng(PictureView page, const Palette& palette, const Font& font,
                            const RenderOptions& options);

// The same image streamed into a file that replaces the one at `path` when complete.
FormatResult WritePicturePng(const std::string& path, PictureView page,
                             const Palette& palette, const Font& font,
                             const RenderOptions& options);

}  // namespace kolbrix
