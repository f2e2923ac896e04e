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
inline constexpr int kPageFileRows = kPictureRows + 1;                                // 0..400
inline constexpr std::size_t kPageFileBytes = std::size_t(kPageFileRows) * kRowBytes;  // 64,160
inline constexpr std::size_t kPageFileHeaderBytes = 16;
// The largest page's file.
inline constexpr std::size_t kMaxPageFileBytes =
    kPageFileHeaderBytes + std::size_t(kMaxPageColumns) * 2 +
    std::size_t(kMaxPageColumns) * std::size_t(kMaxPageRows) * 2;

// The bytes of the page's file: the page's own for 80 x 400, no copy made; for another size
// `made` takes them.
std::span<const uint8_t> PageFileBytes(const PageBuffer& page, std::vector<uint8_t>& made);
// The page a page file of either form holds, at its size; false, and the page untouched, for a
// file of any other length (one cut short by a full disk, or not a page file at all). A page of
// the same size keeps its margin row.
bool DecodePageFile(std::span<const uint8_t> file, PageBuffer& page);

}  // namespace kolbrix
