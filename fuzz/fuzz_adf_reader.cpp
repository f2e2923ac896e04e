// The ADF reader on any file: short files, long files, records at the end.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "formats/adf.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto page = std::make_unique<PageBuffer>();
  page->cells.fill(kBlankCell);
  Palette palette{};
  Font font{};
  DecodeAdf(ByteSpan(data, size), *page, palette, font);
  if (!RowIsBlank(*page, 401)) __builtin_trap();
  return 0;
}
