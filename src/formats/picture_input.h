#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/direct_colours.h"
#include "formats/format_result.h"
#include "formats/sauce.h"
#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// How a text file's bytes stand for characters: code page 437, UTF-8 (as today's terminal
// editors write), or whichever the file looks like.
enum class TextEncoding { kAuto, kCp437, kUtf8 };

// A picture file (or a whole file already in memory) as the readers see it: the SAUCE record
// that may end it is found first, from the file's end, and the readers get only the picture
// data before the record, its comment block and its end-of-file byte.
class PictureInput {
 public:
  PictureInput() = default;
  // A whole file in memory; the bytes must outlive the source.
  explicit PictureInput(ByteSpan file);
  PictureInput(const PictureInput&) = delete;
  PictureInput& operator=(const PictureInput&) = delete;
  ~PictureInput();

  // Opens the file and reads its record. Pipes and files that give no size are read whole (up
  // to 64 MiB); a device is refused, and so is a pipe that ends before any data.
  FormatResult Open(const std::string& path);

  const std::optional<FoundSauce>& Sauce() const { return sauce_; }
  std::size_t DataLength() const { return length_; }
  // The width the record gives the picture, else `fallback`; a preferred width before both.
  int Columns(int fallback) const;
  void PreferColumns(int columns) { preferredColumns_ = columns; }
  TextEncoding Encoding() const { return encoding_; }
  void PreferEncoding(TextEncoding encoding) { encoding_ = encoding; }

  // Feeds the picture data in blocks until its end or until `consume` returns false.
  FormatResult Stream(const std::function<bool(ByteSpan)>& consume);
  // The same up to the end of the picture's text: an end-of-file byte 0x1A followed by a
  // SAUCE or COMNT record, by padding (0x00 and 0x1A bytes) or by nothing. Elsewhere 0x1A is
  // a character, the glyph of an arrow, as in a picture saved with it.
  FormatResult StreamText(const std::function<bool(ByteSpan)>& consume);
  // At most the first `limit` bytes of the picture data.
  FormatResult Read(std::size_t limit, ByteVector& out);

 private:
  void FindRecord(ByteSpan tail, std::size_t tailStart);
  std::size_t TextLength();

  std::string path_;
  int fd_ = -1;
  ByteVector owned_;    // a pipe's data
  ByteSpan memory_;     // the data when it is in memory
  bool inMemory_ = false;
  std::size_t length_ = 0;
  std::optional<FoundSauce> sauce_;
  int preferredColumns_ = 0;
  TextEncoding encoding_ = TextEncoding::kAuto;
};

// The width in characters a record gives: TInfo1 of a character picture (ASCII, ANSI,
// ANSImation, PCBoard, Avatar, TundraDraw), twice the FileType of a BIN; 0 when none.
int SauceColumns(const SauceRecord& record);
// The rows a record gives: TInfo2 of a character or XBin picture whose width the record gives
// sanely too; 0 when none.
int SauceRows(const SauceRecord& record);

// What a reader fills: the cells, and for formats that carry them the palette (registers
// 0..63) and the font. The caller sets the width for files whose record gives none and the
// palette and font to keep when the file has none.
struct LoadedPicture {
  Picture picture;
  Palette palette{};
  Font font{};
  bool ownColours = false;  // the file's palette and font replaced the caller's
  std::optional<FoundSauce> sauce;
  std::vector<std::string> notes;  // what the reader left out of the file, for the user
  int height = 0;  // the rows the file says the picture has (PictureRows); 0: it says none
  int fontHeight = 16;  // the rows of the glyphs in `font`, and so of a cell: 1 to 16
  // The second half of a 512-character font, whose glyphs cells with attribute bit 3 show.
  std::optional<Font> highFont = std::nullopt;
  // The last of the notes say what a display of one font of 16-row glyphs (the editor's)
  // leaves out of the file's font: a drawing at the font's height, of both halves, does not.
  std::size_t fontNotes = 0;
  // The colours the file gave as red, green and blue, as given (ANSI).
  DirectColours direct = {};
  // What the file said of attribute bit 7 (ANSI's ESC[?33h: a bright background, ESC[?33l:
  // blink), the last time; nothing when it said nothing.
  std::optional<bool> iceColours = std::nullopt;
};

}  // namespace kolbrix
