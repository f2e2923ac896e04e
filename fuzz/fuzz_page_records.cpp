// Page files on any bytes: a file of neither form leaves the page as it was, and a page read
// from one is written and read back as the same page.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "page/page_records.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  PageBuffer page(3, 2);
  page.At(3, 2) = Cell{'x', 0x1E};
  if (!DecodePageRecords(bytes, page)) {
    if (page.Width() != 3 || page.Rows() != 2 || page.At(3, 2) != Cell{'x', 0x1E}) __builtin_trap();
    return 0;
  }
  if (page.Width() < 1 || page.Width() > kMaxPageColumns) __builtin_trap();
  if (page.Rows() < 1 || page.Rows() > kMaxPageRows) __builtin_trap();
  PageBuffer back;
  if (!DecodePageRecords(EncodePageRecords(page), back)) __builtin_trap();
  if (back.Width() != page.Width() || back.Rows() != page.Rows()) __builtin_trap();
  const std::size_t stored =
      (std::size_t(page.RowCells(0)) + std::size_t(page.Width()) * std::size_t(page.Rows())) * 2;
  if (std::memcmp(back.Bytes(), page.Bytes(), stored) != 0) __builtin_trap();
  return 0;
}
