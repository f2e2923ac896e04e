#pragma once
#include <array>
#include <cstdint>

#include "formats/bbs_codes.h"
#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// WWIV's heart codes: ^C and a digit select one of ten colours, as a new user has them; a form
// feed clears the screen.
inline constexpr std::array<uint8_t, 10> kWwivColours = {0x07, 0x0B, 0x0E, 0x05, 0x1F,
                                                         0x02, 0x8C, 0x09, 0x01, 0x04};

class WwivTranslator : public CodeTranslator {
 protected:
  bool Code(uint8_t c, ByteVector& out) override;
};

// The WWIV colour that looks most like `attribute`: nearest foreground and background by the
// VGA's colours, blink counted as a difference.
int NearestWwivColour(uint8_t attribute);

// Rows 1 .. last used row with a heart code where the colour changes; a form feed first for the
// clear-screen header (`ansiSavingMethod` 1). Cells whose colour WWIV cannot show take the
// nearest of its ten: `changedCells` counts them.
struct WwivText {
  ByteVector bytes;
  int changedCells = 0;
};
WwivText EncodeWwiv(PictureView picture, uint8_t ansiSavingMethod);

FormatResult ReadWwiv(PictureInput& input, LoadedPicture& loaded);
void DecodeWwiv(ByteSpan file, Picture& picture);

// An ANSI-named file: read with the heart codes when its start looks like WWIV, else as ANSI.
FormatResult ReadAnsiOrWwiv(PictureInput& input, LoadedPicture& loaded);

// Whether an ANSI-named file speaks heart codes: a ^C followed by a digit, and no escape
// sequence that would make it plain ANSI with a stray ^C.
bool LooksLikeWwiv(ByteSpan start);

}  // namespace kolbrix
