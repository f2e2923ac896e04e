#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kolbrix {

// The UTF-8 form of a code point; returns the number of bytes written to out (1..4).
int EncodeUtf8(char32_t codePoint, char* out);
void AppendUtf8(std::string& out, char32_t codePoint);
int Utf8Length(char32_t codePoint);

// The character at the front of some UTF-8 text.
struct Utf8Character {
  enum Status {
    kComplete,
    kIncomplete,  // the text ends inside the sequence: more may follow
    kMalformed,   // not UTF-8: length is how much to skip before reading on
  } status = kMalformed;
  char32_t codePoint = 0;
  std::size_t length = 0;
};
// A stray continuation byte or a byte that cannot lead is malformed on its own; a sequence
// broken by a byte that does not continue it is malformed up to that byte, which may lead the
// next character.
Utf8Character DecodeUtf8(std::string_view text);

}  // namespace kolbrix
