#pragma once
#include <optional>

#include "formats/sauce.h"
#include "kolconv/kolconv_options.h"

namespace kolbrix::kolconv {

// How one picture is drawn, and how a record kolconv appends to it describes it.
struct PictureLook {
  int dots = 8;
  bool blink = false;    // attribute bit 7 blinks instead of brightening the background
  bool font8x8 = false;  // the BIOS's 8x8 glyphs in 8-line cells
};

// Each switch given on the command line; else what the picture itself says of blink
// (`iceColours`, ESC[?33h or l in an ANSI file); else, with --sauce, what the picture's record
// asks for; else text mode 3 as the editor shows it. A picture that brought a font of its own
// (`font`, other than the VGA's 8x16) keeps it in 16-line cells.
PictureLook LookFor(const Options& options, const std::optional<FoundSauce>& sauce,
                    const Font& font, std::optional<bool> iceColours = std::nullopt);

// The glyphs the image is drawn with: the BIOS's 8x8 ones, or the picture's `font`.
const Font& ImageFont(const PictureLook& look, const Font& font);

}  // namespace kolbrix::kolconv
