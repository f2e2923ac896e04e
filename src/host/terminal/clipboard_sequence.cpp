#include "host/terminal/clipboard_sequence.h"

#include <cstdint>

namespace kolbrix {

std::string ClipboardSequence(std::string_view text) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out = "\x1b]52;c;";
  out.reserve(out.size() + (text.size() + 2) / 3 * 4 + 2);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const std::size_t left = text.size() - i;
    uint32_t group = uint32_t(uint8_t(text[i])) << 16;
    if (left > 1) group |= uint32_t(uint8_t(text[i + 1])) << 8;
    if (left > 2) group |= uint8_t(text[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out + "\x1b\\";
}

}  // namespace kolbrix
