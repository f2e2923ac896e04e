#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "page/page_buffer.h"

namespace kolbrix {

// A page file holds rows 0..400 of a page as 401 records of 160 bytes, no header; the shell's
// copy of the page (KOLBRIX.SWP) has the same layout. Row 401 is never stored.
inline constexpr int kPageFileRows = 401;
inline constexpr std::size_t kPageFileBytes = std::size_t(kPageFileRows) * kRowBytes;  // 64,160

// The bytes of the page's file.
std::span<const uint8_t> PageFileBytes(const PageBuffer& page);
// The page a page file holds, into rows 0..400; false, and the page untouched, for a file of
// any other size (one cut short by a full disk, or not a page file at all).
bool DecodePageFile(std::span<const uint8_t> file, PageBuffer& page);

}  // namespace kolbrix
