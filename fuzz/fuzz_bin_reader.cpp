// The BIN reader on any file: at most 399 or 400 rows, never into the margin row.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "formats/bin.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto page = std::make_unique<PageBuffer>();
  page->cells.fill(kBlankCell);
  DecodeBin(ByteSpan(data, size), *page);
  if (!RowIsBlank(*page, 401)) __builtin_trap();
  return 0;
}
