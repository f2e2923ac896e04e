// The PIP reader on any bytes: never past row 400, and the same page however the bytes are
// split into blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "formats/pip.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ByteSpan bytes(data + 1, size - 1);
  const size_t split = std::min<size_t>(data[0] * 3u, bytes.size());
  auto whole = std::make_unique<PageBuffer>();
  whole->cells.fill(kBlankCell);
  DecodePip(bytes, *whole);
  auto pieces = std::make_unique<PageBuffer>();
  pieces->cells.fill(kBlankCell);
  PipReader reader(*pieces);
  if (reader.Feed(bytes.first(split)) && reader.Feed(bytes.subspan(split))) reader.Finish();
  if (std::memcmp(whole->Bytes(), pieces->Bytes(), sizeof(PageBuffer)) != 0) __builtin_trap();
  if (!RowIsBlank(*whole, 401)) __builtin_trap();
  return 0;
}
