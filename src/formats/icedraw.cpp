#include "formats/icedraw.h"

#include <algorithm>


namespace kolbrix {

namespace {

constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kFontBytes = 4096, kPaletteBytes = 48;
constexpr std::size_t kFileLimit = std::size_t(64) << 20;

int LittleEndian(const uint8_t* p) { return p[0] | p[1] << 8; }

}  // namespace

FormatResult DecodeIdf(ByteSpan data, Picture& picture, Palette& palette, Font& font) {
  if (data.size() < kHeaderBytes + kFontBytes + kPaletteBytes || data[0] != 0x04)
    return FormatResult::Failure("not an iCEDraw picture (no header, font and palette)");
  const int width = std::min(LittleEndian(&data[8]) + 1, kMaxPictureWidth);
  picture.Reset(width);
  const std::size_t end = data.size() - kFontBytes - kPaletteBytes;
  long cell = 0;
  const long last = long(picture.MaxRows()) * width;
  auto put = [&](uint8_t c, uint8_t a) {
    if (cell >= last) {
      picture.MarkCut();
      return;
    }
    const int column = int(cell % width) + 1, row = int(cell / width) + 1;
    picture.At(column, row) = Cell{c, a};
    ++cell;
  };
  for (std::size_t i = kHeaderBytes; i + 1 < end && !picture.Cut();) {
    if (data[i] == 1 && data[i + 1] == 0) {
      if (end - i < 6) break;
      const int count = LittleEndian(&data[i + 2]);
      for (int k = 0; k < count; ++k) put(data[i + 4], data[i + 5]);
      i += 6;
    } else {
      put(data[i], data[i + 1]);
      i += 2;
    }
  }
  std::copy_n(data.begin() + long(end), kFontBytes, font.begin());
  for (std::size_t colour = 0; colour < 16; ++colour)
    for (std::size_t k = 0; k < 3; ++k)
      palette[std::size_t(kColourRegisterMap[colour]) * 3 + k] =
          data[end + kFontBytes + colour * 3 + k] & 0x3F;
  return {};
}

FormatResult ReadIdf(PictureInput& input, LoadedPicture& loaded) {
  ByteVector data;
  FormatResult result = input.Read(kFileLimit, data);
  if (!result.ok()) return result;
  result = DecodeIdf(data, loaded.picture, loaded.palette, loaded.font);
  loaded.ownColours = result.ok();
  if (input.DataLength() > data.size()) loaded.picture.MarkCut();
  return result;
}

}  // namespace kolbrix
