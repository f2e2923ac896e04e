#include "formats/tundra.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>


namespace kolbrix {

namespace {

constexpr char kSignature[] = "\x18TUNDRA24";
constexpr std::size_t kHeaderBytes = 9;
constexpr uint8_t kPosition = 1, kForeground = 2, kBackground = 4, kBothColours = 6;
constexpr std::size_t kFileLimit = std::size_t(64) << 20;

using Rgb = uint32_t;  // 0x00RRGGBB

uint32_t BigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Calls `draw` for every character with its place (from 0) and colours. A command cut off by
// the end of the data draws nothing.
void Walk(ByteSpan data, const std::function<void(uint32_t, uint32_t, uint8_t, Rgb, Rgb)>& draw) {
  uint32_t row = 0, column = 0;
  Rgb foreground = 0xAAAAAA, background = 0;
  std::size_t i = kHeaderBytes;
  while (i < data.size()) {
    uint8_t c = data[i++];
    if (c == kPosition) {
      if (data.size() - i < 8) return;
      row = BigEndian(&data[i]);
      column = BigEndian(&data[i + 4]);
      i += 8;
      continue;
    }
    if (c == kForeground || c == kBackground || c == kBothColours) {
      const std::size_t need = 1 + (c == kBothColours ? 8 : 4);
      if (data.size() - i < need) return;
      const uint8_t command = c;
      c = data[i++];
      if (command != kBackground) foreground = BigEndian(&data[i]) & 0xFFFFFF, i += 4;
      if (command != kForeground) background = BigEndian(&data[i]) & 0xFFFFFF, i += 4;
    }
    draw(row, column, c, foreground, background);
    if (++column == kPageColumns) {
      column = 0;
      ++row;
    }
  }
}

long Distance(Rgb rgb, const Palette& palette, int colour) {
  const uint8_t* r = &palette[std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3];
  long sum = 0;
  for (int k = 0; k < 3; ++k) {
    const long d = long((rgb >> (16 - 8 * k)) & 0xFF) - long(DacTo8Bit(r[k]));
    sum += d * d;
  }
  return sum;
}

int Nearest(Rgb rgb, const Palette& palette, const std::vector<bool>& taken) {
  int best = -1;
  long bestDistance = 0;
  for (int colour = 0; colour < 16; ++colour) {
    if (!taken.empty() && taken[std::size_t(colour)]) continue;
    const long d = Distance(rgb, palette, colour);
    if (best < 0 || d < bestDistance) best = colour, bestDistance = d;
  }
  return best;
}

}  // namespace

TundraResult DecodeTundra(ByteSpan data, Picture& picture, Palette& palette) {
  TundraResult out;
  picture.Reset(kPageColumns);
  const uint32_t rows = uint32_t(picture.MaxRows());
  if (data.size() < kHeaderBytes || std::memcmp(data.data(), kSignature, kHeaderBytes) != 0) {
    out.result = FormatResult::Failure("not a TundraDraw picture (no TUNDRA24 header)");
    return out;
  }
  // The colours as often as cells show them.
  std::map<Rgb, long> uses;
  Walk(data, [&](uint32_t row, uint32_t column, uint8_t, Rgb foreground, Rgb background) {
    if (row >= rows || column >= uint32_t(kPageColumns)) return;
    ++uses[foreground];
    ++uses[background];
  });
  std::map<Rgb, int> textColour;
  out.ownColours = uses.size() <= 16;
  if (out.ownColours) {
    std::vector<std::pair<long, Rgb>> byUse;
    for (const auto& [rgb, count] : uses) byUse.push_back({-count, rgb});
    std::sort(byUse.begin(), byUse.end());
    std::vector<bool> taken(16, false);
    const Palette before = palette;
    for (const auto& [count, rgb] : byUse) {
      const int colour = Nearest(rgb, before, taken);
      taken[std::size_t(colour)] = true;
      textColour[rgb] = colour;
      uint8_t* r = &palette[std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3];
      for (int k = 0; k < 3; ++k) r[k] = uint8_t(((rgb >> (16 - 8 * k)) & 0xFF) >> 2);
    }
  } else {
    for (const auto& [rgb, count] : uses) textColour[rgb] = Nearest(rgb, palette, {});
  }
  Walk(data, [&](uint32_t row, uint32_t column, uint8_t c, Rgb foreground, Rgb background) {
        if (row >= rows) picture.MarkCut();
        if (row >= rows || column >= uint32_t(kPageColumns)) return;
        const int f = textColour[foreground], b = textColour[background];
        picture.At(int(column) + 1, int(row) + 1) = Cell{c, uint8_t(b << 4 | f)};
      });
  return out;
}

FormatResult ReadTundra(PictureInput& input, LoadedPicture& loaded) {
  ByteVector data;
  FormatResult result = input.Read(kFileLimit, data);
  if (!result.ok()) return result;
  TundraResult out = DecodeTundra(data, loaded.picture, loaded.palette);
  loaded.ownColours = out.ownColours;
  if (input.DataLength() > data.size()) loaded.picture.MarkCut();
  return out.result;
}

}  // namespace kolbrix
