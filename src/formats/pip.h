#pragma once
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"

namespace kolbrix {

// Reads pipe-code text: the characters of all lines are one stream of cell positions that
// starts at the last cell of the spare row 0; "|" and a number set the colour and take a
// position without drawing. Bytes may arrive in blocks of any size.
class PipReader {
 public:
  explicit PipReader(PageBuffer& page) : page_(page) {}

  // False once the text has ended (0x1A) or the page is full.
  bool Feed(ByteSpan bytes);
  // Draws a last line that has no line end.
  void Finish();

 private:
  void Line();

  PageBuffer& page_;
  std::string line_;  // at most 255 characters; the rest of a longer line is skipped
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
  uint8_t attribute_ = 0x07;
  int position_ = kPageColumns - 2;  // the next position is the last cell of row 0
};

void DecodePip(ByteSpan bytes, PageBuffer& page);

FormatResult ReadPip(const std::string& path, PageBuffer& page);

}  // namespace kolbrix
