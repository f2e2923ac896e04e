#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kolbrix {

// Pasted text as the editor types it: code page 437, with 13 ending each line.
struct PastedPiece {
  std::string text;
  int standIns = 0;  // characters that had no code page 437 form
};

// Turns the UTF-8 text of a paste into the characters typed for it. Every line break (CR, LF,
// CR LF) is one 13 and a tab stays 9; a character without a code page 437 form, a malformed
// byte and every other control code (an Esc among them: a paste is text, never a key) becomes
// the visible stand-in. A paste may arrive in pieces: a character or a CR LF split between two
// of them counts once.
class PasteConverter {
 public:
  static constexpr uint8_t kStandIn = '?';

  PastedPiece Add(std::string_view utf8);
  // The paste is over: a character cut short becomes a stand-in.
  PastedPiece Finish();

 private:
  std::string partial_;  // the start of a character the next piece completes
  bool afterCarriageReturn_ = false;
};

// A whole paste at once (a clipboard's text).
PastedPiece ConvertPaste(std::string_view utf8);

}  // namespace kolbrix
