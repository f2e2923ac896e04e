#include "host/terminal/sixel.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kolbrix {

namespace {

constexpr int kBand = 6;  // a sixel is one column of six pixels

// A run of one sixel character: repeated with "!count" once that is shorter.
void AppendRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(std::size_t(count), sixel);
  }
}

// Sixel colour components are percentages.
int Percent(uint32_t colour, int shift) { return int(((colour >> shift & 0xFF) * 100 + 127) / 255); }

}  // namespace

std::string EncodeSixel(const PixelImage& image, int top, int rows, int columns) {
  top = std::clamp(top, 0, image.height);
  rows = std::clamp(rows, 0, image.height - top);
  columns = std::clamp(columns, 0, image.width);
  // P2 = 1: pixels no colour is drawn in keep what is there; "1;1: square pixels.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(columns) + ";" + std::to_string(rows);
  for (int c = 0; c < 16; ++c) {
    const uint32_t colour = image.colours[std::size_t(c)];
    out += "#" + std::to_string(c) + ";2;" + std::to_string(Percent(colour, 16)) + ";" +
           std::to_string(Percent(colour, 8)) + ";" + std::to_string(Percent(colour, 0));
  }
  std::vector<std::array<uint8_t, 16>> bits(static_cast<std::size_t>(columns));
  for (int band = 0; band < rows; band += kBand) {
    // Which of the six pixels of each column are in each colour.
    std::array<bool, 16> used{};
    for (auto& column : bits) column.fill(0);
    for (int line = 0; line < kBand && band + line < rows; ++line) {
      const uint8_t* pixels = &image.pixels[std::size_t(top + band + line) * std::size_t(image.width)];
      for (int x = 0; x < columns; ++x) {
        const int c = pixels[x] & 15;
        bits[std::size_t(x)][std::size_t(c)] |= uint8_t(1 << line);
        used[std::size_t(c)] = true;
      }
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!used[std::size_t(c)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += "#" + std::to_string(c);
      char run = 0;
      int count = 0;
      for (int x = 0; x < columns; ++x) {
        const char sixel = char(0x3F + bits[std::size_t(x)][std::size_t(c)]);
        if (sixel == run) {
          ++count;
          continue;
        }
        if (count) AppendRun(out, run, count);
        run = sixel, count = 1;
      }
      // Trailing empty sixels draw nothing.
      if (count && run != 0x3F) AppendRun(out, run, count);
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}

bool AnnouncesSixel(std::string_view attributes) {
  std::size_t start = 0;
  while (start <= attributes.size()) {
    const std::size_t end = std::min(attributes.find(';', start), attributes.size());
    if (attributes.substr(start, end - start) == "4") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kolbrix
