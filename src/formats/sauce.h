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

// The kinds of file a record can describe. A character picture of no kind of its own (ADF)
// says DataType 1 and nothing after it.
enum class SauceFormat { kCharacter, kAnsi, kAscii, kBin, kXbin, kPcboard, kAvatar };

// What a viewer needs to show the picture as it was drawn.
struct SaucePicture {
  SauceFormat format = SauceFormat::kCharacter;
  int columns = 80;
  int rows = 0;              // rows written
  bool nineDotCells = true;  // 9-pixel letter spacing, else 8
  bool font8x8 = false;      // the 8x8 glyphs of the 50-row modes
  bool blink = false;        // attribute bit 7 blinks, else it is a bright background
};

// The type fields of the record: DataType, FileType, TInfo1, TInfo2, TFlags and TInfoS.
struct SauceType {
  uint8_t dataType = 1;
  uint8_t fileType = 0;
  uint16_t tInfo1 = 0;
  uint16_t tInfo2 = 0;
  uint8_t flags = 0;
  std::string tInfoS;
};
SauceType SauceTypeFor(const SaucePicture& picture);
// A BIN's record gives its width as FileType, in columns / 2: even widths up to 510. Any other
// width is not given (0), rather than given wrong.
int BinColumnsInSauce(int columns);

// TFlags: the blink bit is a bright background; letter spacing 01 is 8 pixels, 10 is 9.
inline constexpr uint8_t kSauceIceColours = 0x01;
inline constexpr uint8_t kSauceEightPixels = 0x02;
inline constexpr uint8_t kSauceNinePixels = 0x04;

// How a record asks its picture to be shown; unset where it says nothing. Only character
// pictures of the ASCII, ANSI and ANSImation kinds and BinaryText ones carry these fields.
struct SauceDisplay {
  std::optional<bool> nineDotCells;  // letter spacing 10 (9 pixels) or 01 (8)
  std::optional<bool> blink;         // the blink bit blinks unless the iCE flag is set
  std::optional<bool> font8x8;       // "IBM VGA50" or "IBM VGA" (with " 437" or without)
};
SauceDisplay SauceDisplayOf(const SauceRecord& record);

// The record of a saved picture: the answers padded with blanks to 25 (title), 20 (author) and
// 20 (group) characters, longer answers cut there; the title's last 10 bytes stay 0. The type
// fields are those of `picture`.
SauceBytes BuildSauceRecord(const std::string& title, const std::string& author,
                            const std::string& group, const std::string& date,
                            uint32_t savedFileSize, const SaucePicture& picture = {});

// CCYYMMDD.
std::string SauceDate(int year, int month, int day);

// A record that goes through a conversion: the texts, date and comments of the record read
// (or of new answers), over the type fields of the file written. A picture's display fields
// (TFlags, TInfoS) stay as they were unless `display` is false, where `picture` gives them.
struct SauceToWrite {
  std::string title, author, group, date;
  std::vector<std::string> comments;
  SaucePicture picture;
  bool keepDisplay = false;
  uint8_t flags = 0;
  std::string fontName;
};
// The end-of-file byte, the comment block (when there are comments, at most 255 lines) and the
// record for a file of `fileSize` bytes. The title takes its 35 characters.
ByteVector BuildSauceTrailer(const SauceToWrite& sauce, uint32_t fileSize);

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
