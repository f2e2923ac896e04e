// The BIN reader on any file: as many rows as the cells need at the record's width, never
// past the picture's budget.
#include <cstddef>
#include <cstdint>

#include "formats/bin.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  DecodeBin(ByteSpan(data, size), picture);
  const std::size_t rowBytes = std::size_t(picture.Width()) * 2;
  if (std::size_t(picture.Rows()) > (size + rowBytes - 1) / rowBytes) __builtin_trap();
  if (picture.Rows() > picture.MaxRows()) __builtin_trap();
  return 0;
}
