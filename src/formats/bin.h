#pragma once
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// Rows 1 .. last used row, each as `width` cells of two bytes.
ByteVector EncodeBin(PictureView picture);

// The input's picture data from byte `offset` on as cells, from row 1, column 1, row after
// row at the picture's width, without holding the data twice. A length that is not a whole
// number of rows fills the last row partly; cells past the picture's budget are dropped.
FormatResult ReadCells(PictureInput& input, std::size_t offset, Picture& picture);

// The picture data of the input at the width its record gives (twice the FileType), else at
// the picture's width.
FormatResult ReadBin(PictureInput& input, LoadedPicture& loaded);

// A whole file: a SAUCE record at its end is not taken for cells.
void DecodeBin(ByteSpan file, Picture& picture);

}  // namespace kolbrix
