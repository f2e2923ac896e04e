#pragma once
#include <cstdint>

#include "formats/format_result.h"

namespace kolbrix {

// The Adler-32 checksum that ends a zlib stream, carried on from `adler` (1 to start) over
// `data`; the same value as zlib's adler32, sixteen bytes at a time where the processor can.
uint32_t Adler32(uint32_t adler, ByteSpan data);

}  // namespace kolbrix
