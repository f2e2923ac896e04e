#pragma once
#include <cstdint>
#include <string>

namespace kolbrix {

// Upper case as DOS has it for names and typed keys: only a..z change. Code page 437's accented
// letters keep their case, and the C library's locale has no say.
constexpr uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }
constexpr char UpperCase(char c) { return char(UpperCase(uint8_t(c))); }

inline std::string UpperCase(std::string text) {
  for (char& c : text) c = UpperCase(c);
  return text;
}

}  // namespace kolbrix
