#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "formats/format_result.h"

namespace kolbrix {

// Feeds the file to `consume` block by block until the end of the file or until `consume`
// returns false.
FormatResult StreamFile(const std::string& path, const std::function<bool(ByteSpan)>& consume);

// Reads up to `count` bytes at `offset` (or from the current position when offset < 0),
// going on after short reads and interruptions; returns the number read, or -errno.
long ReadFully(int fd, uint8_t* out, std::size_t count, long long offset);

}  // namespace kolbrix
