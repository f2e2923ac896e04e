#include "formats/adf.h"

#include <algorithm>
#include <cstring>

#include "formats/picture_file_io.h"
#include "formats/sauce.h"

namespace kolbrix {

namespace {

constexpr std::size_t kImageLimit = std::size_t(kPictureRows) * kRowBytes;

// Copies what `data` holds of the range [offset, offset + size) to `out`.
void CopyPart(ByteSpan data, std::size_t offset, std::size_t size, uint8_t* out) {
  if (data.size() <= offset) return;
  std::memcpy(out, data.data() + offset, std::min(size, data.size() - offset));
}

}  // namespace

ByteVector EncodeAdf(const PageBuffer& page, const Palette& palette, const Font& font) {
  const std::size_t rows = std::size_t(FindLastUsedRow(page));
  ByteVector out;
  out.reserve(kAdfImageOffset + rows * kRowBytes);
  out.push_back(1);
  out.insert(out.end(), palette.begin(), palette.begin() + kAdfPaletteBytes);
  out.insert(out.end(), font.begin(), font.end());
  const uint8_t* first = page.Bytes() + kRowBytes;
  out.insert(out.end(), first, first + rows * kRowBytes);
  return out;
}

void LoadAdfData(ByteSpan picture, PageBuffer& page, Palette& palette, Font& font) {
  CopyPart(picture, kAdfPaletteOffset, kAdfPaletteBytes, palette.data());
  CopyPart(picture, kAdfFontOffset, font.size(), font.data());
  CopyPart(picture, kAdfImageOffset, kImageLimit, page.Bytes() + kRowBytes);
}

void DecodeAdf(ByteSpan file, PageBuffer& page, Palette& palette, Font& font) {
  LoadAdfData(file.first(PictureLength(file)), page, palette, font);
}

FormatResult WriteAdf(const std::string& path, const PageBuffer& page, const Palette& palette,
                      const Font& font) {
  return WriteFileReplacing(path, EncodeAdf(page, palette, font));
}

FormatResult WriteAdf(const std::string& path, const PageBuffer& page,
                      const FormatSettings& settings) {
  return WriteAdf(path, page, settings.palette, settings.font);
}

FormatResult ReadAdf(const std::string& path, PageBuffer& page, Palette& palette, Font& font) {
  ByteVector picture;
  FormatResult result = ReadPictureData(path, kAdfImageOffset + kImageLimit, picture);
  if (result.ok()) LoadAdfData(picture, page, palette, font);
  return result;
}

}  // namespace kolbrix
