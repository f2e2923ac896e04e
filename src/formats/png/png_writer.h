#pragma once
#include <functional>
#include <memory>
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

// An animated PNG, made frame by frame as the frames come: every frame `columns` x `rows` text
// cells (the rows a frame lacks blank), in the 16 text colours, shown for its delay; the
// first is the still image that viewers without animation show. It plays for ever.
class AnimatedPngWriter {
 public:
  AnimatedPngWriter(PngSink sink, int frames, int columns, int rows, const Palette& palette,
                    const Font& font, const RenderOptions& options);
  ~AnimatedPngWriter();
  AnimatedPngWriter(const AnimatedPngWriter&) = delete;
  AnimatedPngWriter& operator=(const AnimatedPngWriter&) = delete;

  // `blinkHidden`: the phase of the blink in which blinking characters are not shown.
  bool Frame(PictureView picture, int delayMs, bool blinkHidden = false);
  FormatResult Finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  const Font& font_;
  RenderOptions options_;
  int columns_, rows_;
  int width_ = 0, height_ = 0;
  uint32_t sequence_ = 0;
  int frames_ = 0;
  bool ok_ = false;
};

}  // namespace kolbrix
