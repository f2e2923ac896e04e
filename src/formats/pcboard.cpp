#include "formats/pcboard.h"


namespace kolbrix {

namespace {

constexpr char kClearScreen[] = "@CLS@";
constexpr uint8_t kSaveColour = 0x00, kRestoreColour = 0xFF;
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class PcbWriter : public CodeRowWriter {
 public:
  explicit PcbWriter(uint8_t ansiSavingMethod)
      : clear_(ansiSavingMethod == 1), home_(ansiSavingMethod == 2) {}
  int lookAlikes = 0;

 protected:
  void Header(ByteVector& out) override {
    if (clear_) out.insert(out.end(), kClearScreen, kClearScreen + 5);
    if (home_) AppendHomeCursor(out);
  }
  // The two colours whose codes save and restore show only their background (the glyph is
  // the colour of its ground): they are written as blanks of that background.
  uint8_t Shown(uint8_t attribute) const override {
    if (attribute == kSaveColour) return 0x07;
    if (attribute == kRestoreColour) return 0xF0;
    return attribute;
  }
  void Colour(uint8_t attribute, ByteVector& out) override {
    out.insert(out.end(), {'@', 'X', uint8_t(kHexDigits[attribute >> 4]),
                           uint8_t(kHexDigits[attribute & 0x0F])});
  }
  int Text(const Cell* row, int column, int end, ByteVector& out) override {
    const bool blank = row[column].attribute == kSaveColour || row[column].attribute == kRestoreColour;
    const uint8_t c = blank ? uint8_t(0x20) : row[column].character;
    if (blank && row[column].character != 0x20) ++lookAlikes;
    out.push_back(c);
    // "@" before an X or a C would read as the start of a code: a colour code parts them.
    if (c == '@') forceColour_ = NextMayBe(row, column, end, [](uint8_t next) {
      return next == 'X' || next == 'C';
    });
    return 1;
  }

 private:
  bool clear_;
  bool home_;
};

}  // namespace

bool PcbTranslator::Code(uint8_t c, ByteVector& out) {
  const std::size_t n = held_.size();
  if (n == 0) {
    if (c != '@') return false;
    held_.push_back(c);
    return true;
  }
  const bool colour = n >= 2 ? held_[1] == 'X' : c == 'X';
  if (colour) {
    if (n == 1 || HexValue(c) >= 0) {
      if (n == 3) {
        const uint8_t code = uint8_t(HexValue(held_[2]) << 4 | HexValue(c));
        held_.clear();
        SetColour(code, out);
      } else {
        held_.push_back(c);
      }
      return true;
    }
  } else if (c == uint8_t(kClearScreen[n])) {
    if (n + 1 == sizeof kClearScreen - 1) {
      held_.clear();
      out.insert(out.end(), {0x1B, '[', '2', 'J'});
    } else {
      held_.push_back(c);
    }
    return true;
  }
  // Not a code after all: its bytes are text, and this one may start the next code.
  Release(out);
  return Code(c, out);
}

void PcbTranslator::SetColour(uint8_t code, ByteVector& out) {
  if (code == kSaveColour) {
    saved_ = attribute_;
    return;
  }
  attribute_ = code == kRestoreColour ? saved_ : code;
  AppendAttributeSgr(out, attribute_);
}

PcbText EncodePcb(PictureView picture, uint8_t ansiSavingMethod) {
  PcbWriter writer(ansiSavingMethod);
  ByteVector bytes = writer.Encode(picture);
  return {std::move(bytes), writer.lookAlikes};
}

FormatResult ReadPcb(PictureInput& input, LoadedPicture& loaded) {
  PcbTranslator translator;
  return ReadTranslated(input, loaded, translator);
}

void DecodePcb(ByteSpan file, Picture& picture) {
  PcbTranslator translator;
  DecodeTranslated(file, picture, translator);
}

}  // namespace kolbrix
