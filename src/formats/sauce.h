#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/format_result.h"

namespace kolbrix {

inline constexpr std::size_t kSauceRecordSize = 128;
inline constexpr std::size_t kSauceCommentLineSize = 64;
inline constexpr uint8_t kEndOfFileByte = 0x1A;

// The 128-byte trailer that describes a text picture, with its fields decoded; texts lose the
// blanks and zero bytes that pad them.
struct SauceRecord {
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // CCYYMMDD
  uint32_t fileSize = 0;
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tInfo1 = 0;
  uint16_t tInfo2 = 0;
  uint16_t tInfo3 = 0;
  uint16_t tInfo4 = 0;
  uint8_t comments = 0;
  uint8_t flags = 0;
  std::string tInfoS;
};

// The end-of-file byte followed by the record, as a save appends them.
using SauceBytes = std::array<uint8_t, 1 + kSauceRecordSize>;

// The record of a saved picture: the answers padded with blanks to 25 (title), 20 (author) and
// 20 (group) characters, longer answers cut there; the title's last 10 bytes stay 0. DataType
// is 1, everything after it 0.
SauceBytes BuildSauceRecord(const std::string& title, const std::string& author,
                            const std::string& group, const std::string& date,
                            uint32_t savedFileSize);

// CCYYMMDD.
std::string SauceDate(int year, int month, int day);

// Appends the bytes to the file; the file is replaced as a whole, so a failure leaves it as the
// writer left it.
FormatResult AppendSauceRecord(const std::string& path, const SauceBytes& bytes);

// A record ending `file` ("SAUCE00" in its last 128 bytes), with the comment block before it
// when the record announces one and it is there.
struct FoundSauce {
  SauceRecord record;
  std::vector<std::string> commentLines;
  std::size_t pictureLength = 0;  // bytes before the end-of-file byte, comments and record
};
std::optional<FoundSauce> FindSauce(ByteSpan file);

// The length of the picture data in `file`: all of it unless a record ends it.
std::size_t PictureLength(ByteSpan file);

// Enough of a file's end to find its record and longest comment block.
inline constexpr std::size_t kSauceTailLength = 1 + 5 + 255 * kSauceCommentLineSize + kSauceRecordSize;

}  // namespace kolbrix
