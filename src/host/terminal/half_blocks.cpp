#include "host/terminal/half_blocks.h"

#include <algorithm>
#include <array>

namespace kolbrix {

namespace {

constexpr uint8_t kUpperHalfBlock = 0xDF;

// The picture's pixels [from, to) of one axis that terminal pixel i covers, n across.
int SpanStart(int i, int pictureSize, int n) { return int(int64_t(i) * pictureSize / n); }

// The average colour of the picture's pixels in columns [x0, x1), rows [y0, y1); black when the
// rows lie beyond the picture.
Rgb Average(const PixelImage& image, int x0, int x1, int y0, int y1) {
  y0 = std::clamp(y0, 0, image.height), y1 = std::clamp(y1, y0, image.height);
  if (y1 <= y0) return {0, 0, 0};
  std::array<int, 16> counts{};
  for (int y = y0; y < y1; ++y) {
    const uint8_t* line = &image.pixels[std::size_t(y) * std::size_t(image.width)];
    for (int x = x0; x < x1; ++x) ++counts[line[x] & 15];
  }
  int64_t red = 0, green = 0, blue = 0, total = 0;
  for (std::size_t c = 0; c < 16; ++c) {
    if (!counts[c]) continue;
    const uint32_t colour = image.colours[c];
    red += int64_t(counts[c]) * (colour >> 16 & 0xFF);
    green += int64_t(counts[c]) * (colour >> 8 & 0xFF);
    blue += int64_t(counts[c]) * (colour & 0xFF);
    total += counts[c];
  }
  const auto mean = [total](int64_t sum) { return uint8_t((sum + total / 2) / total); };
  return {mean(red), mean(green), mean(blue)};
}

// The terminal pixels across the picture, one per column: never more than the picture has.
int PixelsWide(int pictureWidth, int columns) { return std::clamp(columns, 1, std::max(1, pictureWidth)); }

}  // namespace

int HalfBlockRowsShown(int pictureWidth, int columns, int rows) {
  return std::max(1, int(int64_t(2 * rows) * pictureWidth / PixelsWide(pictureWidth, columns)));
}

void RenderHalfBlocks(const PixelImage& image, int top, int columns, int rows, TtyFrame& frame) {
  frame.columns = columns, frame.rows = rows;
  frame.cursor = {};
  frame.cells.assign(std::size_t(columns) * std::size_t(rows), TtyCell{' ', false, {}, {}});
  if (image.width <= 0) return;
  const int n = PixelsWide(image.width, columns);
  // Square pixels on the terminal: a terminal pixel covers as many picture rows as columns.
  const auto rowStart = [&](int j) { return top + SpanStart(j, image.width, n); };
  for (int row = 0; row < rows; ++row) {
    const int upper = rowStart(2 * row), lower = rowStart(2 * row + 1), end = rowStart(2 * row + 2);
    if (upper >= image.height) break;
    for (int x = 0; x < n; ++x) {
      const int x0 = SpanStart(x, image.width, n), x1 = SpanStart(x + 1, image.width, n);
      TtyCell& cell = frame.cells[std::size_t(row * columns + x)];
      cell.character = kUpperHalfBlock;
      cell.foreground = Average(image, x0, x1, upper, lower);
      cell.background = Average(image, x0, x1, lower, end);
    }
  }
}

}  // namespace kolbrix
