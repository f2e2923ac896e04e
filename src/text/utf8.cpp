#include "text/utf8.h"

namespace kolbrix {

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

int EncodeUtf8(char32_t c, char* out) {
  const int length = Utf8Length(c);
  if (length == 1) {
    out[0] = char(c);
    return 1;
  }
  static constexpr unsigned char kLead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (int i = length - 1; i > 0; --i, c >>= 6) out[i] = char(0x80 | (c & 0x3F));
  out[0] = char(kLead[length] | c);
  return length;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  char bytes[4];
  out.append(bytes, std::size_t(EncodeUtf8(codePoint, bytes)));
}

Utf8Character DecodeUtf8(std::string_view text) {
  if (text.empty()) return {Utf8Character::kIncomplete, 0, 0};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {Utf8Character::kComplete, lead, 1};
  const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2 : 0;
  if (length == 0) return {Utf8Character::kMalformed, 0, 1};
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) return {Utf8Character::kIncomplete, 0, 0};
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Character::kMalformed, 0, i};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {Utf8Character::kComplete, codePoint, length};
}

}  // namespace kolbrix
