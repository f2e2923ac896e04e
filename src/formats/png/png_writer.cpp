#include "formats/png/png_writer.h"

#include <zlib.h>

#include <cstring>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "disk/replacing_file.h"
#include "formats/png/adler32.h"

namespace kolbrix {

namespace {

// The PNG container is written here and its image data compressed with zlib directly: lines
// are gathered into large segments for deflate, which costs far less per byte than a call per
// line. The choices (deflate settings, window, 8 KiB IDAT chunks) are those libpng makes for
// the same image, so an image of one segment has the bytes libpng would write.
constexpr std::size_t kChunkData = 8192;
// Image data compressed at a time: less than twice deflate's largest window, less its lookahead.
constexpr std::size_t kSegment = 60000;
constexpr int kDataSizeForSmallWindow = 16384;

void PutBigEndian(uint8_t* out, uint32_t value) {
  out[0] = uint8_t(value >> 24), out[1] = uint8_t(value >> 16);
  out[2] = uint8_t(value >> 8), out[3] = uint8_t(value);
}

// A small image is compressed with a smaller window, and its zlib header claims the smallest
// window that holds all of it.
int WindowBitsFor(uint64_t dataSize) {
  int bits = 15;
  if (dataSize <= kDataSizeForSmallWindow)
    for (uint64_t half = 1u << (bits - 1); dataSize + 262 <= half; half >>= 1) --bits;
  return bits == 8 ? 9 : bits;  // zlib refuses a window of 256 bytes
}

void NarrowHeader(uint8_t* header, uint64_t dataSize) {
  unsigned cmf = header[0];
  if (dataSize > kDataSizeForSmallWindow || (cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70) return;
  unsigned info = cmf >> 4;
  uint64_t half = 1u << (info + 7);
  if (dataSize > half) return;
  do {
    half >>= 1;
    --info;
  } while (info > 0 && dataSize <= half);
  cmf = (cmf & 0x0F) | (info << 4);
  header[0] = uint8_t(cmf);
  unsigned flags = header[1] & 0xE0u;
  flags += 0x1F - ((cmf << 8) + flags) % 0x1F;
  header[1] = uint8_t(flags);
}

class PngStream {
 public:
  PngStream(const PngSink& sink, uint64_t dataSize) : sink_(sink), dataSize_(dataSize) {}
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;
  ~PngStream() {
    if (deflating_) deflateEnd(&zlib_);
  }

  bool Start(const uint8_t (&header)[13], ByteSpan palette) {
    return Head(header, palette) && BeginData(dataSize_, "IDAT", nullptr);
  }

  // The signature, the header and the palette.
  bool Head(const uint8_t (&header)[13], ByteSpan palette) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return Put(kSignature) && Chunk("IHDR", header) && Chunk("PLTE", palette);
  }

  // The image data of one frame, `dataSize` bytes before compression, in chunks of `type`
  // (IDAT, or an animation's fdAT, whose data starts with the next `sequence` number).
  bool BeginData(uint64_t dataSize, const char* type, uint32_t* sequence) {
    dataType_ = type;
    sequence_ = sequence;
    firstChunk_ = true;
    adler_ = 1;
    if (deflating_) deflateEnd(&zlib_);
    // Speed over size: the fastest deflate level (and the caller uses no row filters). The
    // stream is raw: the zlib header and checksum are written here, as zlib would write them.
    dataSize_ = dataSize;
    const int bits = WindowBitsFor(dataSize_);
    zlib_ = z_stream{};
    deflating_ = deflateInit2(&zlib_, Z_BEST_SPEED, Z_DEFLATED, -bits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!deflating_) error_ = "out of memory";
    unsigned zlibHeader = (8u | unsigned(bits - 8) << 4) << 8;  // deflate, window; fastest level
    zlibHeader += 31 - zlibHeader % 31;
    out_[0] = uint8_t(zlibHeader >> 8);
    out_[1] = uint8_t(zlibHeader);
    outUsed_ = 2;
    block_.clear();
    block_.reserve(kSegment);
    return deflating_;
  }

  bool Chunk(const char* type, ByteSpan data) {
    uint8_t head[8];
    PutBigEndian(head, uint32_t(data.size()));
    std::memcpy(head + 4, type, 4);
    uint32_t crc = uint32_t(crc32(0, head + 4, 4));
    // zlib's crc32 of no buffer is 0, not the crc so far.
    if (!data.empty()) crc = uint32_t(crc32(crc, data.data(), uInt(data.size())));
    uint8_t tail[4];
    PutBigEndian(tail, crc);
    return Put(head) && (data.empty() || Put(data)) && Put(tail);
  }

  // One image line: its filter byte (none) and its packed pixels.
  bool Line(ByteSpan packed) {
    if (!block_.empty() && block_.size() + 1 + packed.size() > kSegment && !Compress(Z_SYNC_FLUSH))
      return false;
    block_.push_back(0);
    block_.insert(block_.end(), packed.begin(), packed.end());
    return true;
  }

  bool Finish() { return EndData() && Chunk("IEND", ByteSpan()); }

  // The rest of the frame's image data.
  bool EndData() {
    if (!Compress(Z_FINISH)) return false;
    uint8_t checksum[4];
    PutBigEndian(checksum, adler_);
    for (uint8_t byte : checksum) {
      out_[outUsed_++] = byte;
      if (outUsed_ == kChunkData && !SendChunk()) return false;
    }
    return SendChunk();
  }

  const std::string& error() const { return error_; }

 private:
  bool Put(ByteSpan bytes) {
    if (!sink_(bytes)) error_ = "the output stopped";
    return error_.empty();
  }

  // Deflates the gathered lines, sending every full 8 KiB of output as an IDAT chunk. A
  // segment short of twice the window never makes deflate slide its window and rework its
  // hash tables, the larger part of its time: it ends flushed to a byte, and the next one
  // starts afresh from there (a reset costs a clear of one table).
  bool Compress(int flush) {
    adler_ = Adler32(adler_, block_);
    zlib_.next_in = block_.data();
    zlib_.avail_in = uInt(block_.size());
    for (;;) {
      zlib_.next_out = out_ + outUsed_;
      zlib_.avail_out = uInt(kChunkData - outUsed_);
      const int status = deflate(&zlib_, flush);
      outUsed_ = kChunkData - zlib_.avail_out;
      if (status == Z_STREAM_ERROR) {
        error_ = "the compressor failed";
        return false;
      }
      if (outUsed_ == kChunkData && !SendChunk()) return false;
      if (flush == Z_FINISH ? status == Z_STREAM_END : zlib_.avail_in == 0 && zlib_.avail_out > 0)
        break;
    }
    block_.clear();
    return flush == Z_FINISH || deflateReset(&zlib_) == Z_OK;
  }

  bool SendChunk() {
    if (outUsed_ == 0) return true;
    if (firstChunk_) NarrowHeader(out_, dataSize_);
    firstChunk_ = false;
    bool sent;
    if (sequence_ == nullptr) {
      sent = Chunk(dataType_, ByteSpan(out_, outUsed_));
    } else {
      ByteVector numbered(4 + outUsed_);
      PutBigEndian(numbered.data(), (*sequence_)++);
      std::memcpy(numbered.data() + 4, out_, outUsed_);
      sent = Chunk(dataType_, numbered);
    }
    outUsed_ = 0;
    return sent;
  }

  const PngSink& sink_;
  uint64_t dataSize_;
  const char* dataType_ = "IDAT";
  uint32_t* sequence_ = nullptr;
  z_stream zlib_{};
  bool deflating_ = false;
  bool firstChunk_ = true;
  uint32_t adler_ = 1;  // of the image data, as zlib ends its stream with
  ByteVector block_;
  uint8_t out_[kChunkData];
  std::size_t outUsed_ = 0;
  std::string error_;
};

void ImageHeader(int width, int height, int bitsPerPixel, uint8_t (&header)[13]) {
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header + 4, uint32_t(height));
  header[8] = uint8_t(bitsPerPixel);
  header[9] = 3;   // palette colours
  header[10] = header[11] = header[12] = 0;  // deflate, no filters, no interlacing
}

bool WriteLines(TextRowPainter& painter, PngStream& png) {
  for (int row = 1; row <= painter.Rows(); ++row) {
    painter.Draw(row);
    for (int line = 0; line < painter.LinesPerRow(); ++line)
      if (!png.Line(ByteSpan(painter.Line(line), std::size_t(painter.LineBytes())))) return false;
  }
  return true;
}

bool WriteImage(TextRowPainter& painter, ByteSpan rgb, int bitsPerPixel, PngStream& png) {
  uint8_t header[13];
  ImageHeader(painter.Width(), painter.Height(), bitsPerPixel, header);
  return png.Start(header, rgb) && WriteLines(painter, png) && png.Finish();
}

}  // namespace

FormatResult StreamPicturePng(PictureView page, const Palette& palette, const Font& font,
                              const RenderOptions& options, const PngSink& sink) {
  const std::array<uint8_t, 48> text = TextColours(palette);
  ByteVector colours(text.begin(), text.end());
  // Colours given directly take image colours of their own: a byte a pixel.
  RenderOptions drawn = options;
  std::optional<DirectPalette> direct;
  if (options.direct != nullptr && !options.direct->Empty()) {
    direct.emplace(*options.direct);
    drawn.directPalette = &*direct;
    for (uint32_t rgb : direct->Colours())
      colours.insert(colours.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
  } else {
    drawn.direct = nullptr;
  }
  TextRowPainter painter(page, font, drawn, direct ? PixelLayout::kBytes : PixelLayout::kNibbles);
  const uint64_t lineBytes = 1 + uint64_t(painter.LineBytes());
  if (uint64_t(painter.Height()) > 0x7FFFFFFFu || painter.Width() <= 0)
    return FormatResult::Failure("the image is too large for PNG");
  PngStream png(sink, lineBytes * uint64_t(painter.Height()));
  if (!WriteImage(painter, colours, direct ? 8 : 4, png)) return FormatResult::Failure(png.error());
  FormatResult made;
  if (direct && direct->Nearest() > 0)
    made.notice = std::to_string(direct->Nearest()) + " of its 24-bit colours take the nearest of the " +
                  std::to_string(DirectPalette::kLimit - DirectPalette::kTextColours) + " an image holds";
  return made;
}

ByteVector EncodePicturePng(PictureView page, const Palette& palette, const Font& font,
                            const RenderOptions& options) {
  ByteVector out;
  out.reserve(64 * 1024);
  const FormatResult made = StreamPicturePng(page, palette, font, options, [&](ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
  });
  if (!made.ok()) out.clear();
  return out;
}

FormatResult WritePicturePng(const std::string& path, PictureView page,
                             const Palette& palette, const Font& font,
                             const RenderOptions& options) {
  // A pipe or a device named as the output takes the image as it is drawn.
  ReplacingFile file(path, false, NotAFile::kStream);
  if (const int error = file.Open()) return FormatResult::Failure(CannotWriteText(path, error));
  const FormatResult made = StreamPicturePng(page, palette, font, options,
                                             [&](ByteSpan bytes) { return file.Write(bytes); });
  // A failed write is the file's error (Commit gives it); the unfinished file is removed.
  if (!made.ok() && !file.Failed())
    return FormatResult::Failure("cannot write " + path + ": " + made.error);
  if (const int error = file.Commit()) return FormatResult::Failure(CannotWriteText(path, error));
  FormatResult written;
  written.savedFileSize = uint32_t(file.Written());
  return written;
}

struct AnimatedPngWriter::Stream {
  explicit Stream(PngSink out) : sink(std::move(out)), png(sink, 0) {}
  PngSink sink;
  PngStream png;
};

AnimatedPngWriter::AnimatedPngWriter(PngSink sink, int frames, int columns, int rows,
                                     const Palette& palette, const Font& font,
                                     const RenderOptions& options)
    : stream_(std::make_unique<Stream>(std::move(sink))), font_(font), options_(options),
      columns_(columns), rows_(std::max(rows, 1)) {
  options_.direct = nullptr;  // the 16 text colours
  const TextRowPainter measure(PictureView(nullptr, columns_, 0), font_, options_,
                               PixelLayout::kNibbles);
  width_ = measure.Width();
  height_ = rows_ * measure.LinesPerRow();
  uint8_t header[13];
  ImageHeader(width_, height_, 4, header);
  const std::array<uint8_t, 48> colours = TextColours(palette);
  uint8_t control[8];
  PutBigEndian(control, uint32_t(frames));
  PutBigEndian(control + 4, 0);  // played for ever
  ok_ = width_ > 0 && stream_->png.Head(header, colours) && stream_->png.Chunk("acTL", control);
}

AnimatedPngWriter::~AnimatedPngWriter() = default;

bool AnimatedPngWriter::Frame(PictureView picture, int delayMs, bool blinkHidden) {
  if (!ok_) return false;
  picture.width = columns_;
  picture.height = std::min(rows_, picture.rows);
  RenderOptions options = options_;
  options.blinkHidden = blinkHidden;
  TextRowPainter painter(picture, font_, options, PixelLayout::kNibbles);
  uint8_t control[26] = {};
  PutBigEndian(control, sequence_++);
  PutBigEndian(control + 4, uint32_t(width_));
  PutBigEndian(control + 8, uint32_t(height_));
  const int delay = std::clamp(delayMs, 1, 65535);
  control[20] = uint8_t(delay >> 8), control[21] = uint8_t(delay);
  control[22] = uint8_t(1000 >> 8), control[23] = uint8_t(1000 & 0xFF);  // milliseconds
  PngStream& png = stream_->png;
  const uint64_t dataSize = (1 + uint64_t(painter.LineBytes())) * uint64_t(height_);
  ok_ = png.Chunk("fcTL", control) &&
        png.BeginData(dataSize, frames_ == 0 ? "IDAT" : "fdAT", frames_ == 0 ? nullptr : &sequence_) &&
        WriteLines(painter, png);
  // Rows the frame does not have are blank.
  const std::vector<uint8_t> blank(std::size_t(painter.LineBytes()), 0);
  for (int line = painter.Height(); ok_ && line < height_; ++line) ok_ = png.Line(blank);
  ok_ = ok_ && png.EndData();
  ++frames_;
  return ok_;
}

FormatResult AnimatedPngWriter::Finish() {
  if (ok_ && stream_->png.Chunk("IEND", ByteSpan())) return {};
  const std::string error = stream_->png.error();
  return FormatResult::Failure(error.empty() ? "the animation could not be made" : error);
}

}  // namespace kolbrix
