#include "formats/gif/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kolbrix {

int AnimatedGifWriter::Write(GifFileType* gif, const unsigned char* bytes, int count) {
  auto* self = static_cast<AnimatedGifWriter*>(gif->UserData);
  if (self->stopped_ || !self->sink_(ByteSpan(bytes, std::size_t(count)))) {
    self->stopped_ = true;
    return 0;
  }
  return count;
}

AnimatedGifWriter::AnimatedGifWriter(GifSink sink, int columns, int rows, const Palette& palette,
                                     const Font& font, const RenderOptions& options)
    : sink_(std::move(sink)), font_(font), options_(options), columns_(columns),
      rows_(std::max(rows, 1)) {
  options_.direct = nullptr;  // the 16 text colours
  const TextRowPainter measure(PictureView(nullptr, columns_, 0), font_, options_);
  width_ = measure.Width();
  height_ = rows_ * measure.LinesPerRow();
  int error = 0;
  gif_ = EGifOpen(this, Write, &error);
  if (gif_ == nullptr || width_ <= 0 || width_ > 0xFFFF || height_ > 0xFFFF) return;
  EGifSetGifVersion(gif_, true);
  const std::array<uint8_t, 48> rgb = TextColours(palette);
  std::array<GifColorType, 16> colours;
  for (std::size_t c = 0; c < 16; ++c) colours[c] = {rgb[c * 3], rgb[c * 3 + 1], rgb[c * 3 + 2]};
  ColorMapObject* map = GifMakeMapObject(16, colours.data());
  ok_ = map != nullptr && EGifPutScreenDesc(gif_, width_, height_, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Played for ever: the application block browsers read for the count of plays.
  static const GifByteType kLoop[] = {1, 0, 0};
  ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_OK &&
        EGifPutExtensionTrailer(gif_) == GIF_OK;
}

AnimatedGifWriter::~AnimatedGifWriter() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

bool AnimatedGifWriter::Frame(PictureView picture, int delayMs, bool blinkHidden) {
  if (!ok_) return false;
  picture.width = columns_;
  picture.height = std::min(rows_, picture.rows);
  RenderOptions options = options_;
  options.blinkHidden = blinkHidden;
  TextRowPainter painter(picture, font_, options);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.DelayTime = std::max(1, (delayMs + 5) / 10);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  ok_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
        EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) == GIF_OK;
  for (int row = 1; ok_ && row <= painter.Rows(); ++row) {
    painter.Draw(row);
    for (int line = 0; ok_ && line < painter.LinesPerRow(); ++line)
      ok_ = EGifPutLine(gif_, const_cast<GifPixelType*>(painter.Line(line)), width_) == GIF_OK;
  }
  std::vector<GifPixelType> blank(std::size_t(width_), 0);
  for (int line = painter.Height(); ok_ && line < height_; ++line)
    ok_ = EGifPutLine(gif_, blank.data(), width_) == GIF_OK;
  return ok_;
}

FormatResult AnimatedGifWriter::Finish() {
  int error = 0;
  const bool closed = gif_ != nullptr && EGifCloseFile(gif_, &error) == GIF_OK;
  gif_ = nullptr;
  if (ok_ && closed && !stopped_) return {};
  if (stopped_) return FormatResult::Failure("the output stopped");
  return FormatResult::Failure(std::string("the GIF could not be made: ") +
                               (error != 0 ? GifErrorString(error) : "giflib failed"));
}

}  // namespace kolbrix
