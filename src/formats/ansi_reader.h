#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formats/direct_colours.h"
#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// The bytes the reader takes as controls and never draws: backspace, tab, line feed, form feed,
// carriage return, the end-of-file byte and escape. A cell holding one of these characters
// cannot be carried by a text stream this reader reads.
constexpr bool IsAnsiControl(uint8_t c) {
  return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x1A || c == 0x1B;
}

// Replays an ANSI stream onto a picture like a small terminal as wide as the picture and as
// deep as its cell budget allows. Bytes may arrive in blocks of any size; the state carries
// over between them.
class AnsiReader {
 public:
  // Empties the picture, which the stream is then drawn on at its width. Colours given as
  // 256-colour indexes or red, green and blue become the nearest of the palette's 16 text
  // colours. `lineFeedReturns`: a line feed also goes to column 1 (files with no CR at all).
  // `deferredWrap`: as today's terminals, a character in the last column leaves the cursor
  // there until the next character, so a full line and its line end make one row.
  AnsiReader(Picture& picture, const Palette& palette, bool lineFeedReturns = false,
             bool deferredWrap = false);

  // Feeds bytes. The end of the text is the input's to find (PictureInput::StreamText): here
  // 0x1A is a character like any other.
  void Feed(ByteSpan bytes);
  // A character given as its glyph, whatever its byte would mean in the stream.
  void PutGlyph(uint8_t glyph);
  // Where the colours given as red, green and blue (or one of 256) are kept as given, beside
  // the nearest of the 16 in the cells; reset to the picture's width.
  void KeepDirectColours(DirectColours& colours);
  // What the stream last said of bit 7 with ESC[?33h (a bright background) or ESC[?33l
  // (blink); nothing when it said nothing.
  std::optional<bool> IceColours() const { return iceColours_; }
  // Called before every clear of the screen, with the picture as it stood.
  void BeforeClear(std::function<void()> call) { beforeClear_ = std::move(call); }
  // Bytes fed before the sequence being acted on ends (in BeforeClear's call: up to the clear).
  std::size_t Position() const { return fed_ + std::size_t(at_ - block_); }

 private:
  enum class State : uint8_t {
    Text,
    Escape,        // after ESC
    Control,       // inside ESC [ ... final
    EscapeOther,   // ESC and intermediate bytes of a sequence other than ESC [
    String,        // inside an OSC, DCS, APC, PM or SOS string, up to BEL or ST
    StringEscape,  // an ESC inside such a string: ST if a backslash follows
  };

  void Put(uint8_t c);
  // Past the last column the cursor waits for the next character to wrap (deferred wrap);
  // without deferring it never waits there.
  void PutCharacter(uint8_t c) {
    if (column_ > width_) NextLine();
    picture_.At(column_, row_) = Cell{c, attribute_};
    if (direct_ != nullptr) MarkDirect(column_, column_, directForeground_);
    if (++column_ > width_ && !deferredWrap_) NextLine();
  }
  // Cells `from`..`to` of the cursor's row take the direct colours now given (or none).
  void MarkDirect(int from, int to, uint32_t foreground) {
    if (directForeground_ == 0 && directBackground_ == 0 && direct_->Empty()) return;
    for (int column = from; column <= to; ++column)
      direct_->Set(column, row_, foreground, directBackground_);
  }
  void SettleWrap() {
    if (column_ > width_) column_ = width_;
  }
  void NextLine() {
    column_ = 1;
    Down(1);
  }
  // A row the picture's cells cannot reach: the rest of the file is cut.
  void Down(int rows) {
    if (rows > lastRow_ - row_) {
      row_ = lastRow_;
      picture_.MarkCut();
    } else {
      row_ += rows;
    }
  }
  void AfterEscape(uint8_t c);
  void StartControl();
  void AddDigit(uint8_t c);
  void NextParameter();
  const uint8_t* ReadControl(const uint8_t* p, const uint8_t* end);
  void Final(uint8_t c);
  void SetColours();
  void SetDirectColour();
  void SetForeground(int colour) { attribute_ = uint8_t((attribute_ & 0xF0) | colour); }
  void SetBackground(int colour) { attribute_ = uint8_t((attribute_ & 0x0F) | (colour << 4)); }
  int Nearest(int red, int green, int blue) const;
  int NearestOf256(int index) const;
  void EraseToLineEnd();
  int Parameter(int index) const;  // 1-based; 0 when not given
  int Count(int index) const;      // a movement count: 0 or missing is 1

  Picture& picture_;
  std::array<uint8_t, 48> rgb_;  // the 16 text colours
  const bool lineFeedReturns_;
  const bool deferredWrap_;
  DirectColours* direct_ = nullptr;
  uint32_t directForeground_ = 0;  // DirectColours values; 0: the attribute's colour
  uint32_t directBackground_ = 0;
  bool privateMarker_ = false;  // the sequence began with "?"
  std::optional<bool> iceColours_;
  std::function<void()> beforeClear_;
  std::size_t fed_ = 0;  // in the blocks before this one
  const uint8_t* block_ = nullptr;
  const uint8_t* at_ = nullptr;
  const int width_;
  const int lastRow_;
  int column_ = 1;
  // A file that never places the cursor starts on row 1, as every viewer shows it: a start one
  // row down would move the picture down a row at every conversion.
  int row_ = 1;
  int savedColumn_ = 1;
  int savedRow_ = 1;  // restoring before any save returns to the start position
  uint8_t attribute_ = 0x07;
  State state_ = State::Text;
  int parameterCount_ = 0;
  std::array<uint8_t, 16> parameters_{};
};

// A file with no CR byte at all in its text ends its lines Unix-fashion.
bool LinesEndWithoutCarriageReturn(PictureInput& input);

// Reads the picture data of the input (the record already cut off) into the picture, at the
// width the record gives, else at the picture's width.
FormatResult ReadAnsi(PictureInput& input, LoadedPicture& loaded);

// The same, handing over the picture as an animation shows it: `frame` is called (with the
// bytes read so far) before every clear of the screen, or after every `frameBytes` bytes when
// that is not 0, and at the end; false from it stops the reading. Frames of no rows are left
// out.
FormatResult ReadAnsiFrames(PictureInput& input, LoadedPicture& loaded, std::size_t frameBytes,
                            const std::function<bool(std::size_t)>& frame);

// A whole file at once, with the VGA's default colours for direct colours.
void DecodeAnsi(ByteSpan file, Picture& picture);

}  // namespace kolbrix
