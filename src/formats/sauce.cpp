#include "formats/sauce.h"

#include <algorithm>
#include <cstring>


namespace kolbrix {

namespace {

constexpr char kSauceId[] = "SAUCE00";
constexpr char kCommentId[] = "COMNT";

void PutPadded(uint8_t* field, const std::string& text, std::size_t width) {
  std::size_t n = std::min(text.size(), width);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

std::string Trimmed(const uint8_t* field, std::size_t width) {
  std::size_t n = width;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == 0)) --n;
  return std::string(reinterpret_cast<const char*>(field), n);
}

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

int BinColumnsInSauce(int columns) { return columns % 2 == 0 && columns <= 510 ? columns : 0; }

SauceType SauceTypeFor(const SaucePicture& picture) {
  SauceType type;
  const auto columns = uint16_t(picture.columns);
  const auto rows = uint16_t(picture.rows);
  // The editor always draws the blink bit as a bright background; kolconv may be told not to.
  const uint8_t drawn = uint8_t((picture.blink ? 0 : kSauceIceColours) |
                                (picture.nineDotCells ? kSauceNinePixels : kSauceEightPixels));
  const std::string font = picture.font8x8 ? "IBM VGA50" : "IBM VGA";
  switch (picture.format) {
    case SauceFormat::kCharacter: break;
    case SauceFormat::kAnsi: type = {1, 1, columns, rows, drawn, font}; break;
    case SauceFormat::kAscii: type = {1, 0, columns, rows, drawn, font}; break;
    case SauceFormat::kBin:
      type = {5, uint8_t(BinColumnsInSauce(picture.columns) / 2), 0, 0, drawn, font};
      break;
    case SauceFormat::kXbin: type = {6, 0, columns, rows, 0, {}}; break;
    case SauceFormat::kPcboard: type = {1, 4, columns, rows, 0, {}}; break;
    case SauceFormat::kAvatar: type = {1, 5, columns, rows, 0, {}}; break;
  }
  return type;
}

SauceDisplay SauceDisplayOf(const SauceRecord& record) {
  constexpr uint8_t kCharacter = 1, kBinaryText = 5;
  const bool hasFlags = (record.dataType == kCharacter && record.fileType <= 2) ||
                        record.dataType == kBinaryText;
  SauceDisplay display;
  if (!hasFlags) return display;
  display.blink = (record.flags & kSauceIceColours) == 0;
  const uint8_t spacing = record.flags & (kSauceEightPixels | kSauceNinePixels);
  if (spacing == kSauceEightPixels || spacing == kSauceNinePixels)
    display.nineDotCells = spacing == kSauceNinePixels;
  // The code page may follow the name; only 437's glyphs are at hand.
  if (record.tInfoS == "IBM VGA" || record.tInfoS == "IBM VGA 437") display.font8x8 = false;
  if (record.tInfoS == "IBM VGA50" || record.tInfoS == "IBM VGA50 437") display.font8x8 = true;
  return display;
}

SauceBytes BuildSauceRecord(const std::string& title, const std::string& author,
                            const std::string& group, const std::string& date,
                            uint32_t savedFileSize, const SaucePicture& picture) {
  SauceBytes bytes{};
  bytes[0] = kEndOfFileByte;
  uint8_t* record = bytes.data() + 1;
  std::memcpy(record, kSauceId, 7);
  PutPadded(record + 7, title, 25);
  PutPadded(record + 42, author, 20);
  PutPadded(record + 62, group, 20);
  std::memcpy(record + 82, date.data(), std::min<std::size_t>(date.size(), 8));
  for (int i = 0; i < 4; ++i) record[90 + i] = uint8_t(savedFileSize >> (8 * i));
  const SauceType type = SauceTypeFor(picture);
  record[94] = type.dataType;
  record[95] = type.fileType;
  record[96] = uint8_t(type.tInfo1);
  record[97] = uint8_t(type.tInfo1 >> 8);
  record[98] = uint8_t(type.tInfo2);
  record[99] = uint8_t(type.tInfo2 >> 8);
  record[105] = type.flags;
  // TInfoS is a zero-padded string, unlike the blank-padded texts.
  std::memcpy(record + 106, type.tInfoS.data(), std::min<std::size_t>(type.tInfoS.size(), 22));
  return bytes;
}

ByteVector BuildSauceTrailer(const SauceToWrite& sauce, uint32_t fileSize) {
  const SauceBytes built =
      BuildSauceRecord({}, sauce.author, sauce.group, sauce.date, fileSize, sauce.picture);
  const std::size_t lines = std::min<std::size_t>(sauce.comments.size(), 255);
  ByteVector out;
  out.reserve(built.size() + 5 + lines * kSauceCommentLineSize);
  out.push_back(kEndOfFileByte);
  if (lines > 0) {
    out.insert(out.end(), kCommentId, kCommentId + 5);
    for (std::size_t i = 0; i < lines; ++i) {
      const std::size_t at = out.size();
      out.resize(at + kSauceCommentLineSize);
      PutPadded(out.data() + at, sauce.comments[i], kSauceCommentLineSize);
    }
  }
  const std::size_t at = out.size();
  out.resize(at + kSauceRecordSize);
  std::memcpy(out.data() + at, built.data() + 1, kSauceRecordSize);
  uint8_t* record = out.data() + at;
  PutPadded(record + 7, sauce.title, 35);
  record[104] = uint8_t(lines);
  const SauceType type = SauceTypeFor(sauce.picture);
  // Only the kinds whose TFlags and TInfoS SAUCE defines carry them over.
  const bool displayed = (type.dataType == 1 && type.fileType <= 2) || type.dataType == 5;
  if (sauce.keepDisplay && displayed) {
    record[105] = sauce.flags;
    std::memset(record + 106, 0, 22);
    std::memcpy(record + 106, sauce.fontName.data(), std::min<std::size_t>(sauce.fontName.size(), 22));
  }
  return out;
}

std::string SauceDate(int year, int month, int day) {
  auto two = [](int v) { return std::string{char('0' + v / 10 % 10), char('0' + v % 10)}; };
  return std::to_string(year) + two(month) + two(day);
}

std::optional<FoundSauce> FindSauce(ByteSpan file) {
  if (file.size() < kSauceRecordSize) return std::nullopt;
  std::size_t start = file.size() - kSauceRecordSize;
  const uint8_t* r = file.data() + start;
  if (std::memcmp(r, kSauceId, 7) != 0) return std::nullopt;
  // Text that merely ends in "SAUCE00" is not a record: its data type must be one SAUCE defines.
  constexpr uint8_t kLastDataType = 8;
  if (r[94] > kLastDataType) return std::nullopt;

  FoundSauce found;
  SauceRecord& s = found.record;
  s.title = Trimmed(r + 7, 35);
  s.author = Trimmed(r + 42, 20);
  s.group = Trimmed(r + 62, 20);
  s.date = Trimmed(r + 82, 8);
  s.fileSize = uint32_t(r[90] | (r[91] << 8) | (r[92] << 16)) | (uint32_t(r[93]) << 24);
  s.dataType = r[94];
  s.fileType = r[95];
  s.tInfo1 = Word(r + 96);
  s.tInfo2 = Word(r + 98);
  s.tInfo3 = Word(r + 100);
  s.tInfo4 = Word(r + 102);
  s.comments = r[104];
  s.flags = r[105];
  s.tInfoS = Trimmed(r + 106, 22);

  std::size_t end = start;
  std::size_t block = 5 + kSauceCommentLineSize * s.comments;
  if (s.comments > 0 && end >= block &&
      std::memcmp(file.data() + end - block, kCommentId, 5) == 0) {
    end -= block;
    for (int i = 0; i < s.comments; ++i)
      found.commentLines.push_back(Trimmed(file.data() + end + 5 + kSauceCommentLineSize * i,
                                           kSauceCommentLineSize));
  }
  if (end > 0 && file[end - 1] == kEndOfFileByte) --end;
  found.pictureLength = end;
  return found;
}

std::size_t PictureLength(ByteSpan file) {
  auto found = FindSauce(file);
  return found ? found->pictureLength : file.size();
}

}  // namespace kolbrix
