#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "page/page_buffer.h"
#include "formats/format_result.h"

namespace kolbrix {

// Replays an ANSI stream onto the page like a small terminal 80 columns wide and 399 rows
// deep. Bytes may arrive in blocks of any size; the state carries over between them.
class AnsiReader {
 public:
  static constexpr int kLastRow = 399;  // row 400 of the page is never written

  // Blanks rows 1..400 of the page, which the stream is then drawn on.
  explicit AnsiReader(PageBuffer& page);

  // Feeds bytes; false once the end-of-file byte 0x1A has ended the stream (later bytes,
  // such as a SAUCE record, are not looked at).
  bool Feed(ByteSpan bytes);

 private:
  void Put(uint8_t c);
  void PutCharacter(uint8_t c) {
    page_.At(column_, row_) = Cell{c, attribute_};
    if (++column_ > kPageColumns) {
      column_ = 1;
      if (row_ < kLastRow) ++row_;
    }
  }
  void Final(uint8_t c);
  void SetColours();
  void EraseToLineEnd();
  int Parameter(int index) const;  // 1-based; 0 when not given
  int Count(int index) const;      // a movement count: 0 or missing is 1

  PageBuffer& page_;
  int column_ = 1;
  int row_ = 2;  // a file that does not position the cursor starts one row down
  int savedColumn_ = 1;
  int savedRow_ = 2;  // restoring before any save returns to the start position
  uint8_t attribute_ = 0x07;
  int state_ = 0;
  int parameterCount_ = 0;
  std::array<uint8_t, 10> parameters_{};
  bool ended_ = false;
};

// The whole stream at once.
void DecodeAnsi(ByteSpan bytes, PageBuffer& page);

// Reads the file into the page.
FormatResult ReadAnsi(const std::string& path, PageBuffer& page);

}  // namespace kolbrix
