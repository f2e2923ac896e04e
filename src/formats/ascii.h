#pragma once
#include <string>

#include "page/picture.h"
#include "formats/format_result.h"

namespace kolbrix {

// The characters of rows 1 .. last used row, columns 1..79 (or 1..80), one CR LF line each;
// the rows are 80 cells wide (padded with blanks, or cut), or with `ownWidth` as wide as the
// picture (all its columns but the last, or all).
ByteVector EncodeAscii(PictureView page, bool save80thColumn, bool ownWidth = false);

}  // namespace kolbrix
