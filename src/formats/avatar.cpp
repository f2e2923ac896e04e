#include "formats/avatar.h"

#include <algorithm>
#include <string>


namespace kolbrix {

namespace {

constexpr uint8_t kClearScreen = 0x0C, kCommand = 0x16, kRepeat = 0x19;
constexpr uint8_t kSetColour = 0x01, kBlinkOn = 0x02, kGoto = 0x08;
constexpr uint8_t kClearedColour = 0x03;  // what ^L leaves
constexpr int kShortestRun = 4;          // a shorter run is no shorter as ^Y
constexpr int kLongestRun = 255;

void AppendText(ByteVector& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

class AvatarWriter : public CodeRowWriter {
 public:
  explicit AvatarWriter(uint8_t ansiSavingMethod)
      : clear_(ansiSavingMethod == 1), home_(ansiSavingMethod == 2) {}

 protected:
  void Header(ByteVector& out) override {
    if (home_) out.insert(out.end(), {kCommand, kGoto, 1, 1});
    if (!clear_) return;
    out.push_back(kClearScreen);
    current_ = kClearedColour;
  }
  void Colour(uint8_t attribute, ByteVector& out) override {
    out.insert(out.end(), {kCommand, kSetColour, uint8_t(attribute & 0x7F)});
    if (attribute & 0x80) out.insert(out.end(), {kCommand, kBlinkOn});
  }
  int Text(const Cell* row, int column, int end, ByteVector& out) override {
    const uint8_t c = row[column].character;
    int run = 1;
    while (run < kLongestRun && column + run < end && row[column + run].character == c &&
           ShowsInCurrent(row[column + run]))
      ++run;
    const bool ownCode = c == kClearScreen || c == kCommand || c == kRepeat;
    if (run >= kShortestRun || ownCode) {
      out.insert(out.end(), {kRepeat, c, uint8_t(run)});
      return run;
    }
    out.push_back(c);
    return 1;
  }

 private:
  bool clear_;
  bool home_;
};

}  // namespace

bool AvatarTranslator::Code(uint8_t c, ByteVector& out) {
  if (held_.empty()) {
    if (c == kClearScreen) {
      attribute_ = kClearedColour;
      AppendText(out, "\x1B[2J");
      AppendAttributeSgr(out, attribute_);
      return true;
    }
    if (c != kCommand && c != kRepeat) return false;
    held_.push_back(c);
    return true;
  }
  held_.push_back(c);
  const std::size_t n = held_.size();
  if (held_[0] == kRepeat) {
    if (n == 3) {
      out.insert(out.end(), held_[2], held_[1]);
      held_.clear();
    }
    return true;
  }
  const uint8_t command = held_[1];
  const std::size_t length = command == kSetColour ? 3 : command == kGoto ? 4 : 2;
  if (n == length) {
    Command(command, out);
    held_.clear();
  }
  return true;
}

void AvatarTranslator::Command(uint8_t command, ByteVector& out) {
  switch (command) {
    case kSetColour:
      attribute_ = held_[2] & 0x7F;
      AppendAttributeSgr(out, attribute_);
      break;
    case kBlinkOn:
      attribute_ |= 0x80;
      AppendAttributeSgr(out, attribute_);
      break;
    case 0x03: AppendText(out, "\x1B[A"); break;
    case 0x04: AppendText(out, "\x1B[B"); break;
    case 0x05: AppendText(out, "\x1B[D"); break;
    case 0x06: AppendText(out, "\x1B[C"); break;
    case 0x07: AppendText(out, "\x1B[K"); break;
    case kGoto:
      AppendText(out, "\x1B[" + std::to_string(held_[2]) + ";" + std::to_string(held_[3]) + "H");
      break;
    default: break;
  }
}

ByteVector EncodeAvatar(PictureView picture, uint8_t ansiSavingMethod) {
  return AvatarWriter(ansiSavingMethod).Encode(picture);
}

FormatResult ReadAvatar(PictureInput& input, LoadedPicture& loaded) {
  AvatarTranslator translator;
  return ReadTranslated(input, loaded, translator);
}

void DecodeAvatar(ByteSpan file, Picture& picture) {
  AvatarTranslator translator;
  DecodeTranslated(file, picture, translator);
}

}  // namespace kolbrix
