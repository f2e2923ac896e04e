#pragma once
#include "formats/bbs_codes.h"
#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// Avatar level 0: ^V^A and an attribute byte set the colour (^V^B adds blink), ^Y, a character
// and a count repeat the character, ^L clears the screen and sets the colour to 3; ^V^C .. ^V^F
// move the cursor up, down, left and right, ^V^G clears to the end of the line and ^V^H, a row
// and a column, places the cursor. Other ^V commands are dropped.
class AvatarTranslator : public CodeTranslator {
 protected:
  bool Code(uint8_t c, ByteVector& out) override;

 private:
  void Command(uint8_t command, ByteVector& out);

  uint8_t attribute_ = 0x07;
};

// Rows 1 .. last used row: ^L first for the clear-screen header (`ansiSavingMethod` 1),
// ^V^A (and ^V^B) where the colour changes, ^Y for runs of four or more and for the characters
// that are Avatar's own codes, a line end after every row that does not fill the width.
ByteVector EncodeAvatar(PictureView picture, uint8_t ansiSavingMethod);

FormatResult ReadAvatar(PictureInput& input, LoadedPicture& loaded);
void DecodeAvatar(ByteSpan file, Picture& picture);

}  // namespace kolbrix
