#include "formats/wwiv.h"

#include "formats/ansi_reader.h"


namespace kolbrix {

namespace {

constexpr uint8_t kHeart = 0x03;
constexpr uint8_t kClearScreen = 0x0C;  // WWIV clears the screen for a form feed

// The VGA's 16 text colours, 6 bits a component.
constexpr uint8_t kTextRgb[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

int ColourDistance(int a, int b) {
  int sum = 0;
  for (int k = 0; k < 3; ++k) {
    const int d = kTextRgb[a][k] - kTextRgb[b][k];
    sum += d * d;
  }
  return sum;
}

class WwivWriter : public CodeRowWriter {
 public:
  explicit WwivWriter(uint8_t ansiSavingMethod)
      : clear_(ansiSavingMethod == 1), home_(ansiSavingMethod == 2) {}
  int changedCells = 0;

 protected:
  uint8_t Shown(uint8_t attribute) const override {
    return kWwivColours[std::size_t(NearestWwivColour(attribute))];
  }
  void Header(ByteVector& out) override {
    if (clear_) out.push_back(kClearScreen);
    if (home_) AppendHomeCursor(out);
  }
  void Colour(uint8_t attribute, ByteVector& out) override {
    for (std::size_t i = 0; i < kWwivColours.size(); ++i)
      if (kWwivColours[i] == attribute) out.insert(out.end(), {kHeart, uint8_t('0' + i)});
  }
  int Text(const Cell* row, int column, int end, ByteVector& out) override {
    const Cell cell = row[column];
    const uint8_t shown = Shown(cell.attribute);
    const bool blank = cell.character == 0x20;
    if (blank ? (shown & 0xF0) != (cell.attribute & 0xF0) : shown != cell.attribute)
      ++changedCells;
    out.push_back(cell.character);
    // A heart before a digit would read as a colour code, taking the digit: a code parts them.
    if (cell.character == kHeart)
      forceColour_ = NextMayBe(row, column, end, [](uint8_t next) { return next >= '0' && next <= '9'; });
    return 1;
  }

 private:
  bool clear_;
  bool home_;
};

}  // namespace

int NearestWwivColour(uint8_t attribute) {
  int best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < kWwivColours.size(); ++i) {
    const uint8_t w = kWwivColours[i];
    int distance = ColourDistance(attribute & 0x0F, w & 0x0F) +
                   ColourDistance((attribute >> 4) & 0x07, (w >> 4) & 0x07);
    if ((attribute & 0x80) != (w & 0x80)) distance += 3 * 63 * 63;
    // Between two as near, the one of the same hue: light green is green, not grey.
    distance = distance * 2 + ((attribute & 0x07) != (w & 0x07));
    if (bestDistance < 0 || distance < bestDistance) best = int(i), bestDistance = distance;
  }
  return best;
}

bool WwivTranslator::Code(uint8_t c, ByteVector& out) {
  if (held_.empty()) {
    if (c == kClearScreen) {
      out.insert(out.end(), {0x1B, '[', '2', 'J'});
      return true;
    }
    if (c != kHeart) return false;
    held_.push_back(c);
    return true;
  }
  if (c >= '0' && c <= '9') {
    held_.clear();
    AppendAttributeSgr(out, kWwivColours[std::size_t(c - '0')]);
    return true;
  }
  Release(out);
  return Code(c, out);
}

WwivText EncodeWwiv(PictureView picture, uint8_t ansiSavingMethod) {
  WwivWriter writer(ansiSavingMethod);
  WwivText text;
  text.bytes = writer.Encode(picture);
  text.changedCells = writer.changedCells;
  return text;
}

FormatResult ReadWwiv(PictureInput& input, LoadedPicture& loaded) {
  WwivTranslator translator;
  return ReadTranslated(input, loaded, translator);
}

void DecodeWwiv(ByteSpan file, Picture& picture) {
  WwivTranslator translator;
  DecodeTranslated(file, picture, translator);
}

FormatResult ReadAnsiOrWwiv(PictureInput& input, LoadedPicture& loaded) {
  constexpr std::size_t kLookedAt = 4096;
  ByteVector start;
  FormatResult result = input.Read(kLookedAt, start);
  if (!result.ok()) return result;
  return LooksLikeWwiv(start) ? ReadWwiv(input, loaded) : ReadAnsi(input, loaded);
}

bool LooksLikeWwiv(ByteSpan start) {
  bool heart = false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] == 0x1B && i + 1 < start.size() && start[i + 1] == '[') return false;
    if (start[i] == kHeart && i + 1 < start.size() && start[i + 1] >= '0' && start[i + 1] <= '9')
      heart = true;
  }
  return heart;
}

}  // namespace kolbrix
