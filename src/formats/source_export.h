#pragma once
#include <string>

#include "formats/format_result.h"
#include "page/picture.h"

namespace kolbrix {

// The whole page (`size`, 80 x 400 unless the editor's page has another: 32000 cells; blank
// where the picture is smaller) as an array constant named `identifier` (2 to 20 characters,
// used as given) with its three size constants (width, rows and bytes), in C, Pascal or
// assembler source.
ByteVector EncodeC(PictureView page, const std::string& identifier, PageSize size = {});
ByteVector EncodePascal(PictureView page, const std::string& identifier, PageSize size = {});
ByteVector EncodeAsm(PictureView page, const std::string& identifier, PageSize size = {});

// A name the three languages all take: 2 to 20 letters, digits and underscores, not starting
// with a digit (ASCII only).
bool IsSourceIdentifier(const std::string& identifier);

}  // namespace kolbrix
