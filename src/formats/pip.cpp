#include "formats/pip.h"

#include <optional>

#include "formats/picture_input.h"

namespace kolbrix {

namespace {

constexpr std::size_t kLineLength = 255;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A whole number as Pascal's Val reads it: leading blanks, a sign, decimal digits or "$" and
// hexadecimal digits, nothing else.
std::optional<int> WholeNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

}  // namespace

PipReader::PipReader(Picture& picture)
    : picture_(picture),
      lastPosition_(long(picture.MaxRows() + 1) * picture.Width() - 1),
      position_(picture.Width() - 2) {  // the next position is the last cell of row 0
  picture_.Reset(picture.Width());
}

bool PipReader::Feed(ByteSpan bytes) {
  for (uint8_t c : bytes) {
    if (ended_) return false;
    if (c == 0x1A) {
      Finish();
      ended_ = true;
      return false;
    }
    if (c == 0x0A && afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      continue;
    }
    afterCarriageReturn_ = c == 0x0D;
    if (c == 0x0D || c == 0x0A) {
      Line();
    } else if (line_.size() < kLineLength) {
      line_.push_back(char(c));
    }
  }
  return !ended_;
}

void PipReader::Finish() {
  if (!ended_ && !line_.empty()) Line();
}

void PipReader::Line() {
  for (std::size_t i = 0; i < line_.size() && !ended_; ++i) {
    if (++position_ > lastPosition_) {
      ended_ = true;  // the picture is full; nothing further can show
      picture_.MarkCut();
      break;
    }
    if (line_[i] == '|' && i + 1 < line_.size()) {
      std::string digits = line_.substr(i + 1, 2);
      if (auto value = WholeNumber(digits)) {
        const int v = *value & 0xFF;
        if (v < 16)
          attribute_ = uint8_t((attribute_ & 0x70) | v);
        else
          attribute_ = uint8_t((attribute_ & 0x8F) | (((v - 16) & 7) << 4));
        i += digits.size();
        continue;
      }
    }
    const int width = picture_.Width();
    if (position_ >= width)  // row 0 is not kept
      picture_.At(int(position_ % width) + 1, int(position_ / width)) = Cell{uint8_t(line_[i]), attribute_};
  }
  line_.clear();
}

FormatResult ReadPip(PictureInput& input, LoadedPicture& loaded) {
  loaded.picture.Reset(input.Columns(loaded.picture.Width()));
  PipReader reader(loaded.picture);
  bool open = true;
  FormatResult result = input.Stream([&](ByteSpan block) { return open = reader.Feed(block); });
  if (result.ok() && open) reader.Finish();
  return result;
}

void DecodePip(ByteSpan bytes, Picture& picture) {
  PipReader reader(picture);
  if (reader.Feed(bytes)) reader.Finish();
}

}  // namespace kolbrix
