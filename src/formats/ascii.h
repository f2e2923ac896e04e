#pragma once
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"
#include "formats/format_settings.h"

namespace kolbrix {

// The characters of rows 1 .. last used row, columns 1..79 (or 1..80), one CR LF line each.
ByteVector EncodeAscii(const PageBuffer& page, bool save80thColumn);

FormatResult WriteAscii(const std::string& path, const PageBuffer& page,
                        const FormatSettings& settings);

}  // namespace kolbrix
