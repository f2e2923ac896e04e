#pragma once
#include <functional>
#include <string>

#include "formats/format_result.h"
#include "formats/picture_render.h"
#include "page/palette_font.h"
#include "page/picture.h"

struct GifFileType;

namespace kolbrix {

// Takes the bytes of an image as they are made; false stops the image.
using GifSink = std::function<bool(ByteSpan)>;

// An animated GIF, made frame by frame as the frames come: every frame `columns` x `rows` text
// cells (the rows a frame lacks blank), in the 16 text colours, shown for its delay (GIF counts
// hundredths of a second). It plays for ever.
class AnimatedGifWriter {
 public:
  AnimatedGifWriter(GifSink sink, int columns, int rows, const Palette& palette, const Font& font,
                    const RenderOptions& options);
  ~AnimatedGifWriter();
  AnimatedGifWriter(const AnimatedGifWriter&) = delete;
  AnimatedGifWriter& operator=(const AnimatedGifWriter&) = delete;

  // `blinkHidden`: the phase of the blink in which blinking characters are not shown.
  bool Frame(PictureView picture, int delayMs, bool blinkHidden = false);
  FormatResult Finish();

 private:
  static int Write(GifFileType* gif, const unsigned char* bytes, int count);

  GifSink sink_;
  GifFileType* gif_ = nullptr;
  const Font& font_;
  RenderOptions options_;
  int columns_, rows_;
  int width_ = 0, height_ = 0;
  bool ok_ = false;
  bool stopped_ = false;  // the sink took no more
};

}  // namespace kolbrix
