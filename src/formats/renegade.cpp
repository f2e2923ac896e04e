#include "formats/renegade.h"


namespace kolbrix {

namespace {

constexpr int kFirstBackgroundCode = 16;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

void AppendCode(ByteVector& out, int code) {
  out.insert(out.end(), {'|', uint8_t('0' + code / 10), uint8_t('0' + code % 10)});
}

class RenegadeWriter : public CodeRowWriter {
 public:
  explicit RenegadeWriter(uint8_t ansiSavingMethod)
      : clear_(ansiSavingMethod == 1), home_(ansiSavingMethod == 2) {}
  int blinkingCells = 0;

 protected:
  uint8_t Shown(uint8_t attribute) const override { return attribute & 0x7F; }
  void Header(ByteVector& out) override {
    if (clear_) out.insert(out.end(), {0x1B, '[', '2', 'J'});
    if (home_) AppendHomeCursor(out);
  }
  void Colour(uint8_t attribute, ByteVector& out) override {
    const bool background = (attribute & 0x70) != (written_ & 0x70);
    // A forced code with nothing to change still has to stand between "|" and a digit.
    if ((attribute & 0x0F) != (written_ & 0x0F) || !background) AppendCode(out, attribute & 0x0F);
    if (background) AppendCode(out, kFirstBackgroundCode + ((attribute >> 4) & 0x07));
    written_ = attribute;
  }
  int Text(const Cell* row, int column, int end, ByteVector& out) override {
    const uint8_t c = row[column].character;
    if (row[column].attribute & 0x80) ++blinkingCells;  // blanks too: a bright background
    out.push_back(c);
    if (c == '|') forceColour_ = NextMayBe(row, column, end, IsDigit);
    return 1;
  }

 private:
  bool clear_;
  bool home_;
  uint8_t written_ = 0x07;
};

}  // namespace

bool RenegadeTranslator::Code(uint8_t c, ByteVector& out) {
  const std::size_t n = held_.size();
  if (n == 0) {
    if (c != '|') return false;
    held_.push_back(c);
    return true;
  }
  if (IsDigit(c)) {
    if (n == 1) {
      held_.push_back(c);
      return true;
    }
    const int v = (held_[1] - '0') * 10 + (c - '0');
    held_.clear();
    if (v < kFirstBackgroundCode)
      attribute_ = uint8_t((attribute_ & 0x70) | v);
    else
      attribute_ = uint8_t((attribute_ & 0x8F) | (((v - kFirstBackgroundCode) & 7) << 4));
    AppendAttributeSgr(out, attribute_);
    return true;
  }
  Release(out);
  return Code(c, out);
}

RenegadeText EncodeRenegade(PictureView picture, uint8_t ansiSavingMethod) {
  RenegadeWriter writer(ansiSavingMethod);
  RenegadeText text;
  text.bytes = writer.Encode(picture);
  text.blinkingCells = writer.blinkingCells;
  return text;
}

FormatResult ReadRenegade(PictureInput& input, LoadedPicture& loaded) {
  RenegadeTranslator translator;
  return ReadTranslated(input, loaded, translator);
}

void DecodeRenegade(ByteSpan file, Picture& picture) {
  RenegadeTranslator translator;
  DecodeTranslated(file, picture, translator);
}

}  // namespace kolbrix
