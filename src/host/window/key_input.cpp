#include "host/window/key_input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

constexpr uint8_t kInsertScan = 0x52;

// Scan codes of the letter keys, a to z.
constexpr std::array<uint8_t, 26> kLetterScans = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The cursor block: plain, Ctrl and Alt scan codes (the enhanced keyboard's extended codes).
struct CursorKey {
  SDL_Keycode key, keypad;
  uint8_t plain, ctrl, alt;
};
constexpr std::array<CursorKey, 10> kCursorKeys = {{
    {SDLK_UP, SDLK_KP_8, 0x48, 0x8D, 0x98},
    {SDLK_DOWN, SDLK_KP_2, 0x50, 0x91, 0xA0},
    {SDLK_LEFT, SDLK_KP_4, 0x4B, 0x73, 0x9B},
    {SDLK_RIGHT, SDLK_KP_6, 0x4D, 0x74, 0x9D},
    {SDLK_HOME, SDLK_KP_7, 0x47, 0x77, 0x97},
    {SDLK_END, SDLK_KP_1, 0x4F, 0x75, 0x9F},
    {SDLK_PAGEUP, SDLK_KP_9, 0x49, 0x84, 0x99},
    {SDLK_PAGEDOWN, SDLK_KP_3, 0x51, 0x76, 0xA1},
    {SDLK_INSERT, SDLK_KP_0, 0x52, 0x92, 0xA2},
    {SDLK_DELETE, SDLK_KP_PERIOD, 0x53, 0x93, 0xA3},
}};

// The keys that give a control character: plain, Shift, Ctrl and Alt forms.
struct ControlKey {
  SDL_Keycode key;
  uint8_t scan, character, shiftCharacter, ctrlCharacter;  // Alt gives (0, scan)
  bool shiftExtended;                                      // Shift gives (0, scan)
};
constexpr std::array<ControlKey, 5> kControlKeys = {{
    {SDLK_RETURN, 0x1C, 13, 13, 10, false},
    {SDLK_KP_ENTER, 0x1C, 13, 13, 10, false},
    {SDLK_ESCAPE, 0x01, 27, 27, 27, false},
    {SDLK_BACKSPACE, 0x0E, 8, 8, 127, false},
    {SDLK_TAB, 0x0F, 9, 0, 0, true},
}};

bool Held(uint16_t modifiers, uint16_t mask) { return (modifiers & mask) != 0; }

int KeypadDigit(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_0: return 0;
    case SDLK_KP_1: return 1;
    case SDLK_KP_2: return 2;
    case SDLK_KP_3: return 3;
    case SDLK_KP_4: return 4;
    case SDLK_KP_5: return 5;
    case SDLK_KP_6: return 6;
    case SDLK_KP_7: return 7;
    case SDLK_KP_8: return 8;
    case SDLK_KP_9: return 9;
    default: return -1;
  }
}

}  // namespace

std::optional<KeyPair> PcKeyForKeyDown(SDL_Keycode key, uint16_t modifiers) {
  const bool shift = Held(modifiers, KMOD_SHIFT);
  const bool ctrl = Held(modifiers, KMOD_CTRL);
  // Ctrl with Alt, or AltGr, is how other layouts type characters: leave those to the text.
  const bool altGr = Held(modifiers, KMOD_MODE) || (ctrl && Held(modifiers, KMOD_ALT));
  const bool alt = Held(modifiers, KMOD_ALT) && !altGr;

  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const uint8_t base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return KeyPair{0, uint8_t(base + (key - SDLK_F1))};
  }
  const bool numLock = Held(modifiers, KMOD_NUM);
  for (const CursorKey& c : kCursorKeys) {
    if (key != c.key && !(key == c.keypad && !numLock)) continue;
    return KeyPair{0, alt ? c.alt : ctrl ? c.ctrl : c.plain};
  }
  for (const ControlKey& c : kControlKeys) {
    if (key != c.key) continue;
    if (alt) return KeyPair{0, c.scan};
    if (ctrl) return c.ctrlCharacter ? KeyPair{c.ctrlCharacter, c.scan} : std::optional<KeyPair>();
    if (shift) return c.shiftExtended ? KeyPair{0, c.scan} : KeyPair{c.shiftCharacter, c.scan};
    return KeyPair{c.character, c.scan};
  }
  if (altGr) return std::nullopt;
  if (key >= SDLK_a && key <= SDLK_z) {
    const uint8_t scan = kLetterScans[std::size_t(key - SDLK_a)];
    if (alt) return KeyPair{0, scan};
    if (ctrl) return KeyPair{uint8_t(key - SDLK_a + 1), scan};
    return std::nullopt;
  }
  if (alt) {
    if (key >= SDLK_1 && key <= SDLK_9) return KeyPair{0, uint8_t(0x78 + (key - SDLK_1))};
    if (key == SDLK_0) return KeyPair{0, 0x81};
    if (key == SDLK_MINUS) return KeyPair{0, 0x82};
    if (key == SDLK_EQUALS) return KeyPair{0, 0x83};
  }
  return std::nullopt;
}

uint8_t PcScanCode(SDL_Scancode position) {
  if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z) {
    const char letter = char('a' + (position - SDL_SCANCODE_A));
    return kLetterScans[std::size_t(letter - 'a')];
  }
  // 1..9 and 0 sit in a row, scan codes 02h..0Bh.
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_0)
    return uint8_t(0x02 + (position - SDL_SCANCODE_1));
  switch (position) {
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_NONUSHASH: return 0x2B;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    default: return 0;
  }
}

void KeyInput::KeyDown(const SDL_KeyboardEvent& event, Keyboard& keyboard) {
  const SDL_Keycode key = event.keysym.sym;
  const uint16_t modifiers = event.keysym.mod;
  dropText_ = false;
  textScan_ = PcScanCode(event.keysym.scancode);

  const bool alt = Held(modifiers, KMOD_ALT) && !Held(modifiers, KMOD_CTRL | KMOD_MODE);
  const int digit = KeypadDigit(key);
  if (alt && digit >= 0) {
    altCode_ = (altCode_.value_or(0) * 10 + digit) % 1000;
    dropText_ = true;
    return;
  }
  const std::optional<KeyPair> pair = PcKeyForKeyDown(key, modifiers);
  if (!pair) return;
  dropText_ = true;
  if (*pair == KeyPair{0, kInsertScan}) keyboard.insertOn = !keyboard.insertOn;
  keyboard.Push(*pair);
}

void KeyInput::KeyUp(const SDL_KeyboardEvent& event, Keyboard& keyboard) {
  const SDL_Keycode key = event.keysym.sym;
  if (key != SDLK_LALT && key != SDLK_RALT) return;
  // The BIOS keeps the low byte of the number and gives nothing for a zero.
  if (altCode_ && (*altCode_ & 0xFF) != 0) keyboard.Push({uint8_t(*altCode_ & 0xFF), 0});
  altCode_.reset();
}

void KeyInput::Text(std::string_view utf8, Keyboard& keyboard) {
  if (std::exchange(dropText_, false)) return;
  while (!utf8.empty()) {
    const Utf8Character decoded = DecodeUtf8(utf8);
    if (decoded.status == Utf8Character::kIncomplete) return;
    utf8.remove_prefix(decoded.length);
    if (decoded.status != Utf8Character::kComplete) continue;
    if (const auto byte = UnicodeToCp437(decoded.codePoint))
      keyboard.Push({*byte, std::exchange(textScan_, uint8_t(0))});
  }
}

void KeyInput::ReadLocks(uint16_t modifiers, Keyboard& keyboard) {
  keyboard.capsOn = Held(modifiers, KMOD_CAPS);
  keyboard.numOn = Held(modifiers, KMOD_NUM);
  keyboard.scrollOn = Held(modifiers, KMOD_SCROLL);
}

void KeyInput::Reset() {
  dropText_ = false;
  textScan_ = 0;
  altCode_.reset();
}

}  // namespace kolbrix
