// The ADF reader on any file: short files, long files, records at the end.
#include <cstddef>
#include <cstdint>

#include "formats/adf.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  Palette palette{};
  Font font{};
  DecodeAdf(ByteSpan(data, size), picture, palette, font);
  if (picture.Width() != kPageColumns) __builtin_trap();
  if (std::size_t(picture.Rows()) * kRowBytes > size + kRowBytes) __builtin_trap();
  return 0;
}
