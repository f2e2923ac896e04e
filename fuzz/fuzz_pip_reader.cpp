// The PIP reader on any bytes: never past the picture's budget, and the same picture however
// the bytes are split into blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formats/pip.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ByteSpan bytes(data + 1, size - 1);
  const size_t split = std::min<size_t>(data[0] * 3u, bytes.size());
  Picture whole;
  DecodePip(bytes, whole);
  Picture pieces;
  PipReader reader(pieces);
  if (reader.Feed(bytes.first(split)) && reader.Feed(bytes.subspan(split))) reader.Finish();
  if (whole.Rows() != pieces.Rows() || whole.Rows() > whole.MaxRows()) __builtin_trap();
  if (whole.Rows() > 0 &&
      std::memcmp(whole.Row(1), pieces.Row(1), std::size_t(whole.Rows()) * kPageColumns * sizeof(Cell)) != 0)
    __builtin_trap();
  return 0;
}
