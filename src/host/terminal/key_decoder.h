#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  };
  Kind kind = Kind::kKey;
  KeyPair key;
  // kMouse: the report's button code (low bits: 0 left, 1 middle, 2 right, 3 none; 32 motion;
  // 64 wheel), the 1-based cell, and whether it was a release.
  int button = 0;
  int column = 0;
  int row = 0;
  bool released = false;
  // kDeviceAttributes: whether the terminal draws sixel graphics.
  bool sixel = false;

  static TerminalEvent Key(uint8_t character, uint8_t scan) { return {Kind::kKey, {character, scan}}; }
  static TerminalEvent Extended(uint8_t scan) { return Key(0, scan); }
  static TerminalEvent Mouse(int button, int column, int row, bool released) {
    return {Kind::kMouse, {}, button, column, row, released};
  }
  friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

// Turns the bytes a terminal sends (xterm, tmux, the Linux console, VT220 and rxvt variants)
// into PC keys and mouse reports. Bytes of a sequence that has not fully arrived are kept for
// the next Feed; a lone Esc stays pending until Flush, which the host calls when no more bytes
// came within a short time.
class KeyDecoder {
 public:
  std::vector<TerminalEvent> Feed(std::string_view bytes);
  // Takes what is pending as typed: Esc alone is the Esc key, Esc and a letter Alt+letter.
  std::vector<TerminalEvent> Flush();
  bool Pending() const { return !pending_.empty(); }
  void Reset() { pending_.clear(); }

 private:
  void Decode(bool final, std::vector<TerminalEvent>& out);
  std::string pending_;
};

}  // namespace kolbrix
