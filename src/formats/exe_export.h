#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"
#include "formats/format_settings.h"

namespace kolbrix {

inline constexpr std::size_t kViewerStubSize = 15;
// The stub counts in 16 bits.
inline constexpr std::size_t kViewerDataLimit = 65535;

// A flat DOS program that types `ansi` to the console: the viewer stub, then the bytes. Data
// of more than 65535 bytes does not fit the stub and gives no program.
std::optional<ByteVector> EncodeExe(ByteSpan ansi);

// The page's ANSI stream (header by `ansiSavingMethod`) as such a program.
FormatResult ExportExe(const std::string& path, const PageBuffer& page,
                       const FormatSettings& settings);

}  // namespace kolbrix
