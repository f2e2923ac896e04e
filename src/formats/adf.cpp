#include "formats/adf.h"

#include <algorithm>
#include <cstring>

#include "formats/bin.h"
#include "formats/fitted_picture.h"
#include "formats/picture_rows.h"

namespace kolbrix {

namespace {

// Copies what `data` holds of the range [offset, offset + size) to `out`.
void CopyPart(ByteSpan data, std::size_t offset, std::size_t size, uint8_t* out) {
  if (data.size() <= offset) return;
  std::memcpy(out, data.data() + offset, std::min(size, data.size() - offset));
}

}  // namespace

ByteVector EncodeAdf(PictureView whole, const Palette& palette, const Font& font) {
  const FittedPicture fitted(whole);
  const PictureView picture = fitted.view();
  const std::size_t rows = std::size_t(WrittenRows(picture));
  const std::size_t rowBytes = std::size_t(picture.width) * 2;
  ByteVector out;
  out.reserve(kAdfImageOffset + rows * rowBytes);
  out.push_back(1);
  out.insert(out.end(), palette.begin(), palette.begin() + kAdfPaletteBytes);
  out.insert(out.end(), font.begin(), font.end());
  const uint8_t* first = reinterpret_cast<const uint8_t*>(picture.cells);
  out.insert(out.end(), first, first + rows * rowBytes);
  return out;
}

FormatResult ReadAdf(PictureInput& input, LoadedPicture& loaded) {
  ByteVector header;
  FormatResult result = input.Read(kAdfImageOffset, header);
  if (!result.ok()) return result;
  CopyPart(header, kAdfPaletteOffset, kAdfPaletteBytes, loaded.palette.data());
  CopyPart(header, kAdfFontOffset, loaded.font.size(), loaded.font.data());
  loaded.ownColours = true;
  loaded.picture.Reset(kPageColumns);
  result = ReadCells(input, kAdfImageOffset, loaded.picture);
  loaded.height = loaded.picture.Rows();
  return result;
}

void DecodeAdf(ByteSpan file, Picture& picture, Palette& palette, Font& font) {
  PictureInput input(file);
  LoadedPicture loaded{std::move(picture), palette, font, false, std::nullopt, {}};
  (void)ReadAdf(input, loaded);
  picture = std::move(loaded.picture);
  palette = loaded.palette;
  font = loaded.font;
}

}  // namespace kolbrix
