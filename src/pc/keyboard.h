#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "pc/scan_codes.h"

namespace kolbrix {

// A key as the keyboard BIOS gives it: character 0 marks an extended key with its scan code.
struct KeyPair {
  uint8_t character = 0;
  uint8_t scan = 0;
  friend bool operator==(KeyPair, KeyPair) = default;
};

// The keyboard BIOS: a type-ahead queue and the lock toggles.
struct Keyboard {
  static constexpr std::size_t kTypeAheadSize = 15;  // the BIOS buffer holds 15 keys

  std::deque<KeyPair> typeAhead;
  // The scan code of an extended key whose 0 byte has already been read (one key as two bytes).
  std::optional<uint8_t> pendingScan;
  bool insertOn = false;
  bool capsOn = false;
  bool scrollOn = false;
  bool numOn = false;
  // A Shift key is held, as the BIOS's shift-state byte says: the window knows it from the
  // keyboard, a terminal only from the mouse reports, which carry Shift and Alt.
  bool shiftHeld = false;

  // Text pasted into the program, in code page 437 (13 ends a line). It does not pass through
  // the type-ahead buffer: the editing loop types many of its characters in one pass.
  std::deque<uint8_t> pasted;
  // How many characters of the pasted text had no code page 437 form and came as a stand-in.
  int pastedStandIns = 0;

  void Paste(std::string_view text, int standIns) {
    pasted.insert(pasted.end(), text.begin(), text.end());
    pastedStandIns += standIns;
  }

  // A key struck, as the BIOS's keyboard handler takes it: Insert toggles the insert state and
  // is queued as well; Caps Lock and Scroll Lock toggle theirs and are not queued. A full buffer
  // drops the key but not its toggle (the BIOS beeps; nobody hears that here).
  void Push(KeyPair key) {
    if (key == KeyPair{0, kScanCapsLock}) {
      capsOn = !capsOn;
      return;
    }
    if (key == KeyPair{0, kScanScrollLock}) {
      scrollOn = !scrollOn;
      return;
    }
    if (key == KeyPair{0, kScanInsert}) insertOn = !insertOn;
    if (typeAhead.size() < kTypeAheadSize) typeAhead.push_back(key);
  }
};

}  // namespace kolbrix
