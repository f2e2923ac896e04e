#pragma once
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"

namespace kolbrix {

// Rows 1 .. last used row as 160-byte records.
ByteVector EncodeBin(const PageBuffer& page);

// Loads picture data (no SAUCE record) from row 1, column 1: all of it when shorter than
// 64000 bytes, else the first 63840 (399 rows).
void LoadBinCells(ByteSpan picture, PageBuffer& page);

// A whole file: a SAUCE record at its end is not taken for cells.
void DecodeBin(ByteSpan file, PageBuffer& page);

FormatResult WriteBin(const std::string& path, const PageBuffer& page);
FormatResult ReadBin(const std::string& path, PageBuffer& page);

}  // namespace kolbrix
