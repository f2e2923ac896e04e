#include "net/wire_text.h"

#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

std::string Cp437ToWireText(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (const char c : cp437) AppendCp437AsUtf8(text, static_cast<uint8_t>(c));
  return text;
}

std::string WireTextToCp437(std::string_view text) {
  std::string cp437;
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    const std::size_t length = character.length == 0 ? 1 : character.length;
    std::optional<uint8_t> byte;
    if (character.status == Utf8Character::kComplete) byte = UnicodeToCp437(character.codePoint);
    cp437 += byte ? char(*byte) : '?';
    text.remove_prefix(length);
  }
  return cp437;
}

}  // namespace kolbrix
