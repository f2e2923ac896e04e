#pragma once
#include <cstdint>
#include <string>

#include "page/picture.h"
#include "formats/format_result.h"

namespace kolbrix {

// ANSI colour code of each PC colour; brightness is sent separately, so 8..15 repeat 0..7.
inline constexpr uint8_t kAnsiColourTable[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                                 30, 34, 32, 36, 31, 35, 33, 37};

// The page as an ANSI stream: the header chosen by `ansiSavingMethod` (1 clear screen, 2 home
// cursor, 3 none), then rows 1 .. last used row, 80 cells wide (a narrower picture's rows are
// padded with blanks, a wider one's cut), or with `ownWidth` as wide as the picture (a screen
// that wide, as its SAUCE record tells a reader, shows it as drawn). The clear-screen header
// also switches line wrap on, unless `wrapSwitch` is false.
ByteVector EncodeAnsi(PictureView page, uint8_t ansiSavingMethod, bool wrapSwitch = true,
                      bool ownWidth = false);

}  // namespace kolbrix
