// The ANSI reader on any bytes: never out of the page, and the same page however the bytes are
// split into blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "formats/ansi_reader.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;
  ByteSpan bytes(data + 1, size - 1);
  auto whole = std::make_unique<PageBuffer>();
  DecodeAnsi(bytes, *whole);
  auto pieces = std::make_unique<PageBuffer>();
  AnsiReader reader(*pieces);
  if (reader.Feed(bytes.first(std::min(split, bytes.size()))))
    reader.Feed(bytes.subspan(std::min(split, bytes.size())));
  if (std::memcmp(whole->Bytes(), pieces->Bytes(), sizeof(PageBuffer)) != 0) __builtin_trap();
  return 0;
}
