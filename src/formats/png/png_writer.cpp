#include "formats/png/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <cstring>
#include <vector>

#include "formats/picture_file_io.h"

namespace kolbrix {

namespace {

// Everything the image needs, set up before libpng may jump back out.
struct PngJob {
  TextRowPainter painter;
  std::array<uint8_t, 48> rgb;
  const PngSink& sink;
  std::vector<uint8_t> packed;
  std::string error;
  bool sinkStopped = false;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (!job->sink(ByteSpan(data, length))) {
    job->sinkStopped = true;
    png_error(png, "the output stopped");
  }
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<PngJob*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Two pixels to a byte, the left one in the high nibble; eight pixels at a time.
static_assert(std::endian::native == std::endian::little, "the nibble packing reads pixels little-endian");
void PackNibbles(const uint8_t* pixels, std::size_t count, uint8_t* out) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t x;
    std::memcpy(&x, pixels + i, 8);  // little-endian: pixel 0 in the low byte
    uint64_t y = ((x & 0x000F000F000F000Full) << 4) | ((x >> 8) & 0x000F000F000F000Full);
    y = (y | (y >> 8)) & 0x0000FFFF0000FFFFull;
    y = (y | (y >> 16)) & 0x00000000FFFFFFFFull;
    const uint32_t four = uint32_t(y);
    std::memcpy(out + i / 2, &four, 4);
  }
  for (; i + 1 < count; i += 2) out[i / 2] = uint8_t((pixels[i] << 4) | pixels[i + 1]);
  if (i < count) out[i / 2] = uint8_t(pixels[i] << 4);
}

void WriteImage(png_structp png, png_infop info, PngJob& job) {
  TextRowPainter& painter = job.painter;
  png_set_write_fn(png, &job, WriteToSink, NoFlush);
  // A tall picture's image may be past libpng's default limit of a million lines.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  // Speed over size: the fastest deflate level and no row filters.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(painter.Width()), png_uint_32(painter.Height()), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{job.rgb[std::size_t(i * 3)], job.rgb[std::size_t(i * 3 + 1)],
                           job.rgb[std::size_t(i * 3 + 2)]};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);

  const int scale = painter.LinesPerRow() / kGlyphRows;
  for (int row = 1; row <= painter.Rows(); ++row) {
    painter.Draw(row);
    // A scaled glyph line repeats: it is packed once for its copies.
    for (int line = 0; line < painter.LinesPerRow(); ++line) {
      if (line % scale == 0)
        PackNibbles(painter.Line(line), std::size_t(painter.Width()), job.packed.data());
      png_write_row(png, job.packed.data());
    }
  }
  png_write_end(png, nullptr);
}

bool RunPng(PngJob& job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  WriteImage(png, info, job);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

FormatResult StreamPicturePng(PictureView page, const Palette& palette, const Font& font,
                              const RenderOptions& options, const PngSink& sink) {
  PngJob job{TextRowPainter(page, font, options), TextColours(palette), sink, {}, {}, false};
  job.packed.resize(std::size_t(job.painter.Width() + 1) / 2);
  if (RunPng(job)) return {};
  if (job.sinkStopped) return FormatResult::Failure("the output stopped");
  return FormatResult::Failure(job.error.empty() ? "out of memory" : job.error);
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
  ReplacingFile file(path);
  if (FormatResult opened = file.Open(); !opened.ok()) return opened;
  const FormatResult made = StreamPicturePng(page, palette, font, options,
                                             [&](ByteSpan bytes) { return file.Write(bytes); });
  // A failed write is the file's error (Commit gives it); the unfinished file is removed.
  if (made.ok() || file.Failed()) return file.Commit();
  return FormatResult::Failure("cannot write " + path + ": " + made.error);
}

}  // namespace kolbrix
