#pragma once
#include <cstdint>
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// The ANSI sequence that sets exactly `attribute`: reset, bright, blink, foreground, background.
void AppendAttributeSgr(ByteVector& out, uint8_t attribute);

// The readers of BBS colour codes turn a file into the ANSI stream it stands for and replay
// that, so the ANSI sequences such files mix in keep working. Bytes may arrive in blocks of any
// size; a code cut by a block's end is held until the next.
class CodeTranslator {
 public:
  virtual ~CodeTranslator() = default;
  void Translate(ByteSpan in, ByteVector& out);
  // The bytes of a code the file ended in the middle of, as text.
  void Finish(ByteVector& out);

 protected:
  // One byte outside escape sequences: true when it was taken as (part of) a code, false when
  // it is text, with nothing held back any more. Bytes of an unfinished code wait in `held_`.
  virtual bool Code(uint8_t c, ByteVector& out) = 0;
  // Gives back what `held_` kept, as plain text.
  void Release(ByteVector& out);

  ByteVector held_;

 private:
  enum class Escape : uint8_t { None, AfterEscape, Control };
  Escape escape_ = Escape::None;
};

// Writes rows 1 .. last used row as BBS text: a colour code before a cell that would not show
// in the current colour (a blank shows only its background), the cells up to the row's last one
// that is not a blank on black, and a line end after every row that does not fill the width
// (a full row has already taken the cursor to the next).
// The home-cursor header (ESC [ 1 ; 1 H), as the ANSI writer's: every colour-code reader takes
// the ANSI sequences such files mix in. Without a clear or a home first, a stream is read from
// row 2, as an ANSI file is.
void AppendHomeCursor(ByteVector& out);

class CodeRowWriter {
 public:
  virtual ~CodeRowWriter() = default;
  ByteVector Encode(PictureView picture);

 protected:
  // The colour the format shows for `attribute`.
  virtual uint8_t Shown(uint8_t attribute) const { return attribute; }
  virtual void Header(ByteVector& out) { (void)out; }
  virtual void Colour(uint8_t attribute, ByteVector& out) = 0;
  // Writes the cell at `column` (and any following that it can take along); the count taken.
  virtual int Text(const Cell* row, int column, int end, ByteVector& out);

  bool ShowsInCurrent(Cell cell) const;
  // Whether the text after the cell at `column` may start with `next`: within the row, or
  // the next row's when the row is full (unknown here, so any).
  bool NextMayBe(const Cell* row, int column, int end, bool (*next)(uint8_t)) const;

  uint8_t current_ = 0x07;     // the colour a terminal starts in, or as the header left it
  bool forceColour_ = false;  // the next cell gets a colour code even when it needs none
  int width_ = 0;             // of the rows being written; a full row runs on into the next
};

// Reads the input through the translator, drawn as the ANSI reader draws.
FormatResult ReadTranslated(PictureInput& input, LoadedPicture& loaded, CodeTranslator& translator);
// A whole file in memory, with the VGA's default colours.
void DecodeTranslated(ByteSpan file, Picture& picture, CodeTranslator& translator);

}  // namespace kolbrix
