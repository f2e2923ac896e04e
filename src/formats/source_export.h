#pragma once
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"

namespace kolbrix {

// The whole page (rows 1..400, 32000 cells) as an array constant named `identifier` (2 to 20
// characters, used as given) with its three size constants, in C, Pascal or assembler source.
ByteVector EncodeC(const PageBuffer& page, const std::string& identifier);
ByteVector EncodePascal(const PageBuffer& page, const std::string& identifier);
ByteVector EncodeAsm(const PageBuffer& page, const std::string& identifier);

// An identifier of fewer than 2 or more than 20 characters writes no file and is an error.
FormatResult ExportC(const std::string& path, const PageBuffer& page, const std::string& identifier);
FormatResult ExportPascal(const std::string& path, const PageBuffer& page,
                          const std::string& identifier);
FormatResult ExportAsm(const std::string& path, const PageBuffer& page,
                       const std::string& identifier);

}  // namespace kolbrix
