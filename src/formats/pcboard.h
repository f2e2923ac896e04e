#pragma once
#include <string>

#include "formats/bbs_codes.h"
#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// PCBoard's colour codes: "@X" and two hexadecimal digits, background (with blink) then
// foreground; "@X00" keeps the current colour and "@XFF" brings it back; "@CLS@" clears the
// screen. Everything else, ANSI sequences included, is the ANSI stream it reads as.
class PcbTranslator : public CodeTranslator {
 protected:
  bool Code(uint8_t c, ByteVector& out) override;

 private:
  void SetColour(uint8_t code, ByteVector& out);

  uint8_t attribute_ = 0x07;
  uint8_t saved_ = 0x07;
};

// Rows 1 .. last used row: "@CLS@" first for the clear-screen header (`ansiSavingMethod` 1),
// an @X code where the colour changes, a line end after every row that does not fill the
// width. Nothing but @X codes: a cell in one of the two colours whose codes mean something
// else, 00 and FF, shows only its background and is written as a blank of it; `lookAlikes`
// counts those that held a character.
struct PcbText {
  ByteVector bytes;
  int lookAlikes = 0;
};
PcbText EncodePcb(PictureView picture, uint8_t ansiSavingMethod);

FormatResult ReadPcb(PictureInput& input, LoadedPicture& loaded);
void DecodePcb(ByteSpan file, Picture& picture);

}  // namespace kolbrix
