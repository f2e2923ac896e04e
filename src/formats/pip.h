#pragma once
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// Reads pipe-code text: the characters of all lines are one stream of cell positions that
// starts at the last cell of a row 0 that is not shown; "|" and a number set the colour and
// take a position without drawing. Rows are the picture's width long. Bytes may arrive in
// blocks of any size.
class PipReader {
 public:
  // Empties the picture.
  explicit PipReader(Picture& picture);

  // False once the text has ended (0x1A) or the picture is full.
  bool Feed(ByteSpan bytes);
  // Draws a last line that has no line end.
  void Finish();

 private:
  void Line();

  Picture& picture_;
  const long lastPosition_;
  std::string line_;  // at most 255 characters; the rest of a longer line is skipped
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
  uint8_t attribute_ = 0x07;
  long position_;  // cell p is row p div width, column p mod width + 1
};

FormatResult ReadPip(PictureInput& input, LoadedPicture& loaded);

void DecodePip(ByteSpan bytes, Picture& picture);

}  // namespace kolbrix
