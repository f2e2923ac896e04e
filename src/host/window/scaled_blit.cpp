#include "host/window/scaled_blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kolbrix {

RowSpan ChangedRows(const Frame& before, const Frame& after) {
  if (before.width != after.width || before.height != after.height) return {0, after.height};
  const std::size_t w = std::size_t(after.width);
  auto same = [&](int y) {
    return std::memcmp(&before.pixels[std::size_t(y) * w], &after.pixels[std::size_t(y) * w],
                       w * sizeof(uint32_t)) == 0;
  };
  int first = 0, end = after.height;
  while (first < end && same(first)) ++first;
  while (end > first && same(end - 1)) --end;
  return {first, end};
}

RowSpan ScaleRows(const Frame& frame, RowSpan rows, const ScreenRect& area, uint32_t* out,
                  int pitch) {
  if (frame.width <= 0 || frame.height <= 0 || area.w <= 0 || area.h <= 0) return {};
  rows.first = std::max(rows.first, 0), rows.end = std::min(rows.end, frame.height);
  if (rows.Empty()) return {};
  // Output row y shows display row (y - area.y) * height / area.h.
  auto firstOutputRow = [&](int row) {
    return area.y + int((int64_t(row) * area.h + frame.height - 1) / frame.height);
  };
  const RowSpan written{firstOutputRow(rows.first), firstOutputRow(rows.end)};
  std::vector<int> sourceX(std::size_t(area.w));
  for (int x = 0; x < area.w; ++x) sourceX[std::size_t(x)] = int(int64_t(x) * frame.width / area.w);

  int lastSource = -1;
  for (int y = written.first; y < written.end; ++y) {
    const int source = int(int64_t(y - area.y) * frame.height / area.h);
    uint32_t* line = out + std::ptrdiff_t(y) * pitch + area.x;
    if (source == lastSource) {
      std::memcpy(line, line - pitch, std::size_t(area.w) * sizeof(uint32_t));
      continue;
    }
    lastSource = source;
    const uint32_t* from = &frame.pixels[std::size_t(source) * std::size_t(frame.width)];
    for (int x = 0; x < area.w; ++x) line[x] = from[sourceX[std::size_t(x)]];
  }
  return written;
}

}  // namespace kolbrix
