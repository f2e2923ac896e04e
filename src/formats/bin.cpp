#include "formats/bin.h"

#include <algorithm>
#include <cstring>

#include "formats/picture_file_io.h"
#include "formats/sauce.h"

namespace kolbrix {

namespace {

constexpr std::size_t kFullPageBytes = 64000;
constexpr std::size_t kLoadedWhenFull = 63840;

}  // namespace

ByteVector EncodeBin(const PageBuffer& page) {
  const std::size_t rows = std::size_t(FindLastUsedRow(page));
  const uint8_t* first = page.Bytes() + kRowBytes;
  return ByteVector(first, first + rows * kRowBytes);
}

void LoadBinCells(ByteSpan picture, PageBuffer& page) {
  std::size_t n = picture.size() < kFullPageBytes ? picture.size() : kLoadedWhenFull;
  std::memcpy(page.Bytes() + kRowBytes, picture.data(), n);
}

void DecodeBin(ByteSpan file, PageBuffer& page) {
  LoadBinCells(file.first(PictureLength(file)), page);
}

FormatResult WriteBin(const std::string& path, const PageBuffer& page) {
  return WriteFileReplacing(path, EncodeBin(page));
}

FormatResult ReadBin(const std::string& path, PageBuffer& page) {
  ByteVector picture;
  FormatResult result = ReadPictureData(path, kFullPageBytes, picture);
  if (result.ok()) LoadBinCells(picture, page);
  return result;
}

}  // namespace kolbrix
