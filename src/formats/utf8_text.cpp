#include "formats/utf8_text.h"

#include <string_view>

#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

std::string_view Chars(ByteSpan bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

bool IsUtf8Text(PictureInput& input) {
  if (input.Encoding() != TextEncoding::kAuto) return input.Encoding() == TextEncoding::kUtf8;
  if (input.Sauce() && !input.Sauce()->record.tInfoS.empty()) return false;
  bool valid = true;
  std::size_t beyondAscii = 0, shown = 0;
  ByteVector held;  // a character cut by a block's end
  (void)input.StreamText([&](ByteSpan block) {
    ByteVector joined;
    if (!held.empty()) {
      joined = held;
      joined.insert(joined.end(), block.begin(), block.end());
      block = joined;
      held.clear();
    }
    for (std::size_t i = 0; i < block.size();) {
      if (block[i] < 0x80) {
        ++i;
        continue;
      }
      const Utf8Character c = DecodeUtf8(Chars(block.subspan(i)));
      if (c.status == Utf8Character::kIncomplete) {
        held.assign(block.begin() + long(i), block.end());
        break;
      }
      if (c.status == Utf8Character::kMalformed) {
        valid = false;
        return false;
      }
      ++beyondAscii;
      shown += NearestCp437(c.codePoint).has_value();
      i += c.length;
    }
    return true;
  });
  // Code page 437 bytes that happen to pair up as UTF-8 (█░ is U+06F0) mostly give characters
  // no glyph shows; a picture made in UTF-8 is drawn in glyphs the code page has.
  return valid && held.empty() && beyondAscii > 0 && shown * 10 >= beyondAscii * 9;
}

void Utf8Text::Character(ByteSpan bytes) {
  const Utf8Character c = DecodeUtf8(Chars(bytes));
  const std::optional<uint8_t> glyph =
      c.status == Utf8Character::kComplete ? NearestCp437(c.codePoint) : std::nullopt;
  if (!glyph) ++unknown_;
  reader_.PutGlyph(glyph.value_or('?'));
}

void Utf8Text::Feed(ByteSpan bytes) {
  std::size_t i = 0;
  // The rest of a character the last block cut.
  while (!held_.empty() && i < bytes.size()) {
    held_.push_back(bytes[i++]);
    const Utf8Character c = DecodeUtf8(Chars(held_));
    if (c.status == Utf8Character::kIncomplete) continue;
    Character(ByteSpan(held_).first(c.length));
    const ByteVector rest(held_.begin() + long(c.length), held_.end());
    held_.clear();
    if (!rest.empty()) Feed(rest);  // the byte that broke a malformed sequence starts anew
  }
  std::size_t run = i;  // ASCII goes to the reader in runs
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    if (i > run) reader_.Feed(bytes.subspan(run, i - run));
    const Utf8Character c = DecodeUtf8(Chars(bytes.subspan(i)));
    if (c.status == Utf8Character::kIncomplete) {
      held_.assign(bytes.begin() + long(i), bytes.end());
      return;
    }
    Character(bytes.subspan(i, c.length));
    i += c.length;
    run = i;
  }
  if (i > run) reader_.Feed(bytes.subspan(run, i - run));
}

void Utf8Text::Finish() {
  if (held_.empty()) return;
  ++unknown_;
  reader_.PutGlyph('?');
  held_.clear();
}

}  // namespace kolbrix
