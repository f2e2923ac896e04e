#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/paste_text.h"
#include "pc/keyboard.h"

namespace kolbrix {

// One thing a person did at the terminal, in the PC's terms.
struct TerminalEvent {
  enum class Kind : uint8_t {
    kKey,         // key: the (character, scan code) pair the keyboard BIOS gives
    kMouse,       // an SGR mouse report
    kCapsLock,    // the keys standing in for the lock keys a terminal cannot report
    kScrollLock,
    kDeviceAttributes,  // the terminal's answer to ESC [ c, for the host, not the PC
    kPaste,       // text: pasted characters, already in code page 437
    kModeReport,  // the answer to ESC [ ? mode $ p: whether the terminal knows a mode
    kCellSize,    // the answer to ESC [ 16 t: a character cell's size in pixels
  };
  Kind kind = Kind::kKey;
  KeyPair key;
  // kMouse: the report's button code (low bits: 0 left, 1 middle, 2 right, 3 none; 4 Shift,
  // 8 Alt, 16 Ctrl; 32 motion; 64 wheel), the 1-based cell (or pixel, in the terminal's pixel
  // report mode), and whether it was a release.
  int button = 0;
  int column = 0;
  int row = 0;
  bool released = false;
  // kDeviceAttributes: whether the terminal draws sixel graphics.
  bool sixel = false;
  // kPaste: the characters, and how many of them stand in for one without a code page 437 form.
  std::string text{};
  int standIns = 0;
  // kModeReport: the private mode asked about and its state (0 unknown, 1 set, 2 reset,
  // 3 always set, 4 always reset). kCellSize: width and height in pixels.
  int mode = 0, modeState = 0;
  int cellWidth = 0, cellHeight = 0;

  static TerminalEvent Key(uint8_t character, uint8_t scan) { return {Kind::kKey, {character, scan}}; }
  static TerminalEvent Extended(uint8_t scan) { return Key(0, scan); }
  static TerminalEvent Mouse(int button, int column, int row, bool released) {
    return {Kind::kMouse, {}, button, column, row, released};
  }
  static TerminalEvent Paste(PastedPiece piece) {
    return {Kind::kPaste, {}, 0, 0, 0, false, false, std::move(piece.text), piece.standIns};
  }
  friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

// Turns the bytes a terminal sends (xterm, tmux, the Linux console, VT220 and rxvt variants)
// into PC keys and mouse reports. Bytes of a sequence that has not fully arrived are kept for
// the next Feed; a lone Esc stays pending until Flush, which the host calls when no more bytes
// came within a short time. Between the bracketed-paste markers (ESC [200~ and ESC [201~)
// every byte is pasted text, an Esc among them: a paste never gives a key.
class KeyDecoder {
 public:
  std::vector<TerminalEvent> Feed(std::string_view bytes);
  // Takes what is pending as typed: Esc alone is the Esc key, Esc and a letter Alt+letter. Inside
  // a paste nothing is pending: the text waits only for its end marker, however long it takes.
  std::vector<TerminalEvent> Flush();
  bool Pending() const { return !inPaste_ && !pending_.empty(); }
  void Reset() {
    pending_.clear();
    inPaste_ = false;
    paste_ = {};
  }

 private:
  void Decode(bool final, std::vector<TerminalEvent>& out);
  // Takes pasted text from pending_ at `at` up to the end marker; answers how much it took.
  std::size_t TakePaste(std::vector<TerminalEvent>& out, std::size_t at);
  std::string pending_;
  bool inPaste_ = false;
  PasteConverter paste_;
};

}  // namespace kolbrix
