#pragma once
#include "formats/bbs_codes.h"
#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// Renegade's pipe codes as its display files use them: "|" and two digits, |00..|15 the
// foreground (which ends blink), |16..|23 the background; the codes take no room on the screen
// and every line is a row. ANSI sequences in the text work as well.
class RenegadeTranslator : public CodeTranslator {
 protected:
  bool Code(uint8_t c, ByteVector& out) override;

 private:
  uint8_t attribute_ = 0x07;
};

// Rows 1 .. last used row with |NN codes where the colour changes, "\x1B[2J" first for the
// clear-screen header (`ansiSavingMethod` 1). Blink has no code: those cells lose it, and
// `blinkingCells` counts them.
struct RenegadeText {
  ByteVector bytes;
  int blinkingCells = 0;
};
RenegadeText EncodeRenegade(PictureView picture, uint8_t ansiSavingMethod);

FormatResult ReadRenegade(PictureInput& input, LoadedPicture& loaded);
void DecodeRenegade(ByteSpan file, Picture& picture);

}  // namespace kolbrix
