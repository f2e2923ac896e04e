#pragma once
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"
#include "page/palette_font.h"

namespace kolbrix {

enum class PictureReader { Ansi, Bin, Adf, Pip };

// The reader the load command picks by the name's extension: .BIN, .ADF and .PIP in any case,
// everything else (also no extension) ANSI.
PictureReader ReaderForName(const std::string& path);
const char* ReaderLabel(PictureReader reader);

// Runs the reader on the file into the page, which the caller has cleared. Only ADF changes
// the palette (registers 0..63) and the font.
FormatResult LoadPicture(const std::string& path, PictureReader reader, PageBuffer& page,
                         Palette& palette, Font& font);

}  // namespace kolbrix
