#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/common/key_pacer.h"
#include "pc/keyboard.h"

namespace kolbrix {

// The (character, scan code) pair the keyboard BIOS gives for a key that makes no text: the
// function keys, the cursor block, Enter, Esc, Backspace, Tab, and the Alt and Ctrl chords.
// Nothing for keys whose text arrives as a text event, and for keys a PC does not report.
std::optional<KeyPair> PcKeyForKeyDown(SDL_Keycode key, uint16_t modifiers);

// Shift-Insert, the paste key of PC programs: the window pastes the clipboard's text with it
// (a PC keyboard gives Insert again, which Insert alone still does).
bool PastesClipboard(SDL_Keycode key, uint16_t modifiers);

// The scan code of the key at this position on a PC keyboard (0 when it has none): what a
// character typed on it carries.
uint8_t PcScanCode(SDL_Scancode position);

// Turns SDL's key and text events into the keys for the keyboard BIOS, waiting in the pacer
// for the program to take them. A key down that gives a
// pair is followed by a text event for the same key when Alt is held: that one is dropped. Alt
// held with keypad digits composes a byte, as on a PC, queued when Alt is let go.
class KeyInput {
 public:
  void KeyDown(const SDL_KeyboardEvent& event, KeyPacer& keys);
  void KeyUp(const SDL_KeyboardEvent& event, KeyPacer& keys);
  void Text(std::string_view utf8, KeyPacer& keys);
  // The lock states, and whether a Shift key is held, as the keyboard has them now.
  static void ReadLocks(uint16_t modifiers, Keyboard& keyboard);
  // Focus went elsewhere: a chord in progress is void.
  void Reset();

 private:
  bool dropText_ = false;
  uint8_t textScan_ = 0;        // scan code of the key whose text comes next
  std::optional<int> altCode_;  // the keypad digits typed so far with Alt held
};

}  // namespace kolbrix
