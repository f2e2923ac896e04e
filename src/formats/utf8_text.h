#pragma once
#include <cstddef>

#include "formats/ansi_reader.h"
#include "formats/picture_input.h"

namespace kolbrix {

// Whether the input's text is UTF-8, as the input prefers it or, by itself, when it is valid
// UTF-8 holding characters outside ASCII, nine in ten of which code page 437 can show, and no
// SAUCE record names a font of its own (a code page 437 font says the bytes are that code
// page's).
bool IsUtf8Text(PictureInput& input);

// UTF-8 text into the ANSI reader: escape sequences and control bytes as they are, every other
// character as the code page 437 glyph that shows it (the nearest block or shade for block
// elements the code page lacks, "?" for the rest), put as a glyph even where its byte would be
// a control (← is a character here, not an escape). Bytes may arrive in blocks of any size.
class Utf8Text {
 public:
  explicit Utf8Text(AnsiReader& reader) : reader_(reader) {}
  void Feed(ByteSpan bytes);
  // A sequence the text ended inside of.
  void Finish();
  // Characters no glyph comes near.
  std::size_t Unknown() const { return unknown_; }

 private:
  void Character(ByteSpan bytes);

  AnsiReader& reader_;
  ByteVector held_;  // a character cut by the block's end
  std::size_t unknown_ = 0;
};

}  // namespace kolbrix
