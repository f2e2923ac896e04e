#include "formats/png/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "formats/picture_file_io.h"

namespace kolbrix {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<ByteVector*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp; the only ones possible here are out-of-memory.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

// Everything the image needs, set up before libpng may jump back out.
struct PngJob {
  PictureView page;
  const Font& font;
  std::array<uint8_t, 48> rgb;
  int dots;
  int scale;
  int rows;
  std::vector<uint8_t> textRow;
  std::vector<uint8_t> scaled;
  std::vector<uint8_t> packed;
  ByteVector out;
};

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
  const int lineWidth = job.page.width * job.dots;
  png_set_write_fn(png, &job.out, AppendToVector, NoFlush);
  // Speed over size: the fastest deflate level and no row filters.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(lineWidth * job.scale),
               png_uint_32(job.rows * kGlyphRows * job.scale), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{job.rgb[std::size_t(i * 3)], job.rgb[std::size_t(i * 3 + 1)],
                           job.rgb[std::size_t(i * 3 + 2)]};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);

  const std::vector<Cell> blankRow(std::size_t(job.page.width), kBlankCell);
  for (int row = 1; row <= job.rows; ++row) {
    const Cell* cells = row <= job.page.rows ? job.page.Row(row) : blankRow.data();
    RenderTextRow(cells, job.page.width, job.font, job.dots, job.textRow.data());
    for (int line = 0; line < kGlyphRows; ++line) {
      uint8_t* source = &job.textRow[std::size_t(line * lineWidth)];
      uint8_t* written = source;
      if (job.scale > 1) {
        for (int x = 0; x < lineWidth; ++x)
          std::fill_n(&job.scaled[std::size_t(x * job.scale)], job.scale, source[x]);
        written = job.scaled.data();
      }
      PackNibbles(written, std::size_t(lineWidth * job.scale), job.packed.data());
      for (int copy = 0; copy < job.scale; ++copy) png_write_row(png, job.packed.data());
    }
  }
  png_write_end(png, nullptr);
}

bool RunPng(PngJob& job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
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

ByteVector EncodePicturePng(PictureView page, const Palette& palette, const Font& font,
                            const RenderOptions& options) {
  const int dots = options.dots == 9 ? 9 : 8;
  const int scale = std::clamp(options.scale, 1, 8);
  PngJob job{page,  font, TextColours(palette), dots, scale, std::max(1, FindLastUsedRow(page)),
             std::vector<uint8_t>(std::size_t(page.width * dots * kGlyphRows)),
             std::vector<uint8_t>(std::size_t(page.width * dots * scale)),
             std::vector<uint8_t>(std::size_t(page.width * dots * scale + 1) / 2), ByteVector()};
  job.out.reserve(64 * 1024);
  if (!RunPng(job)) return {};
  return std::move(job.out);
}

FormatResult WritePicturePng(const std::string& path, PictureView page,
                             const Palette& palette, const Font& font,
                             const RenderOptions& options) {
  ByteVector png = EncodePicturePng(page, palette, font, options);
  if (png.empty()) return FormatResult::Failure("cannot write " + path + ": out of memory");
  return WriteFileReplacing(path, png);
}

}  // namespace kolbrix
