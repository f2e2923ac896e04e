#include "text/terminal_safe.h"

#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
}

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    const std::size_t length = character.length == 0 ? 1 : character.length;
    const std::string_view bytes = text.substr(0, length);
    if (character.status == Utf8Character::kComplete && !IsControl(character.codePoint))
      out += bytes;
    else
      AppendEscaped(out, bytes);
    text.remove_prefix(length);
  }
  return out;
}

std::string TerminalSafeCp437(std::string_view text) {
  std::string glyphs;
  glyphs.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80)
      glyphs += c;  // the controls among these are escaped below
    else
      AppendCp437AsUtf8(glyphs, byte);
  }
  return TerminalSafe(glyphs);
}

}  // namespace kolbrix
