#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "page/page_buffer.h"

namespace kolbrix {

// A page as its page file holds it (the shell's copy of the page too): the spare row 0, then
// the picture rows; the margin row is never stored. A page of 80 x 400 is stored as it always
// was, 401 records of 160 bytes with no header, so that a program of any age reads it. A page
// of another size starts with a header that gives it:
//
//   offset 0   8 bytes  "KOLPAGE" and 0x1A
//   offset 8   2        width, little-endian (1..1000)
//   offset 10  2        picture rows (1..10 000)
//   offset 12  2        cells of the spare row (the width, and never fewer than 80)
//   offset 14  2        0
//   offset 16           the spare row's cells, then rows 1.. of `width` cells each
inline constexpr std::size_t kPageRecordsHeaderBytes = 16;
inline constexpr int kDefaultPageRecordRows = kPictureRows + 1;  // rows 0..400
inline constexpr std::size_t kDefaultPageRecordsBytes = std::size_t(kDefaultPageRecordRows) * kRowBytes;
// The largest page's file.
inline constexpr std::size_t kMaxPageRecordsBytes =
    kPageRecordsHeaderBytes + std::size_t(kMaxPageColumns) * 2 +
    std::size_t(kMaxPageColumns) * std::size_t(kMaxPageRows) * 2;

std::vector<uint8_t> EncodePageRecords(const PageBuffer& page);
// The page a file of either form holds, at its size; false (and `page` untouched) for bytes
// of neither form (shorter than the 401 records and without a header that fits them). A page
// of the same size keeps its margin row.
bool DecodePageRecords(std::span<const uint8_t> bytes, PageBuffer& page);

}  // namespace kolbrix
