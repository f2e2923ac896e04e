#include "host/window/key_input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/scan_codes.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

// Scan codes of the letter keys, a to z.
constexpr std::array<uint8_t, 26> kLetterScans = {
    kScanA, kScanB, kScanC, kScanD, kScanE, kScanF, kScanG, kScanH, kScanI,
    kScanJ, kScanK, kScanL, kScanM, kScanN, kScanO, kScanP, kScanQ, kScanR,
    kScanS, kScanT, kScanU, kScanV, kScanW, kScanX, kScanY, kScanZ};

// The cursor block: plain, Ctrl and Alt scan codes (the enhanced keyboard's extended codes).
struct CursorKey {
  SDL_Keycode key, keypad;
  uint8_t plain, ctrl, alt;
};
constexpr std::array<CursorKey, 10> kCursorKeys = {{
    {SDLK_UP, SDLK_KP_8, kScanUp, kScanCtrlUp, kScanAltUp},
    {SDLK_DOWN, SDLK_KP_2, kScanDown, kScanCtrlDown, kScanAltDown},
    {SDLK_LEFT, SDLK_KP_4, kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {SDLK_RIGHT, SDLK_KP_6, kScanRight, kScanCtrlRight, kScanAltRight},
    {SDLK_HOME, SDLK_KP_7, kScanHome, kScanCtrlHome, kScanAltHome},
    {SDLK_END, SDLK_KP_1, kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {SDLK_PAGEUP, SDLK_KP_9, kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {SDLK_INSERT, SDLK_KP_0, kScanInsert, kScanCtrlInsert, kScanAltInsert},
    {SDLK_DELETE, SDLK_KP_PERIOD, kScanDel, kScanCtrlDel, kScanAltDel},
}};

// The keys that give a control character: plain, Shift, Ctrl and Alt forms.
struct ControlKey {
  SDL_Keycode key;
  uint8_t scan, character, shiftCharacter, ctrlCharacter;  // Alt gives (0, scan)
  bool shiftExtended;                                      // Shift gives (0, scan)
};
constexpr std::array<ControlKey, 5> kControlKeys = {{
    {SDLK_RETURN, kScanEnter, 13, 13, 10, false},
    {SDLK_KP_ENTER, kScanEnter, 13, 13, 10, false},
    {SDLK_ESCAPE, kScanEsc, 27, 27, 27, false},
    {SDLK_BACKSPACE, kScanBackspace, 8, 8, 127, false},
    {SDLK_TAB, kScanTab, 9, 0, 0, true},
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
    const uint8_t base = alt ? kScanAltF1 : ctrl ? kScanCtrlF1 : shift ? kScanShiftF1 : kScanF1;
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
    if (key >= SDLK_1 && key <= SDLK_9) return KeyPair{0, uint8_t(kScanAlt1 + (key - SDLK_1))};
    if (key == SDLK_0) return KeyPair{0, kScanAlt0};
    if (key == SDLK_MINUS) return KeyPair{0, kScanAltMinus};
    if (key == SDLK_EQUALS) return KeyPair{0, kScanAltEquals};
  }
  return std::nullopt;
}

bool PastesClipboard(SDL_Keycode key, uint16_t modifiers) {
  return key == SDLK_INSERT && Held(modifiers, KMOD_SHIFT) &&
         !Held(modifiers, KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_MODE);
}

uint8_t PcScanCode(SDL_Scancode position) {
  if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z) {
    const char letter = char('a' + (position - SDL_SCANCODE_A));
    return kLetterScans[std::size_t(letter - 'a')];
  }
  // 1..9 and 0 sit in a row, and so do their scan codes.
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_0)
    return uint8_t(kScan1 + (position - SDL_SCANCODE_1));
  switch (position) {
    case SDL_SCANCODE_SPACE: return kScanSpace;
    case SDL_SCANCODE_MINUS: return kScanMinus;
    case SDL_SCANCODE_EQUALS: return kScanEquals;
    case SDL_SCANCODE_LEFTBRACKET: return kScanLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return kScanRightBracket;
    case SDL_SCANCODE_BACKSLASH: return kScanBackslash;
    case SDL_SCANCODE_NONUSHASH: return kScanBackslash;
    case SDL_SCANCODE_SEMICOLON: return kScanSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return kScanApostrophe;
    case SDL_SCANCODE_GRAVE: return kScanGrave;
    case SDL_SCANCODE_COMMA: return kScanComma;
    case SDL_SCANCODE_PERIOD: return kScanPeriod;
    case SDL_SCANCODE_SLASH: return kScanSlash;
    case SDL_SCANCODE_NONUSBACKSLASH: return kScanExtraBackslash;
    case SDL_SCANCODE_KP_DIVIDE: return kScanSlash;
    case SDL_SCANCODE_KP_MULTIPLY: return kScanKeypadStar;
    case SDL_SCANCODE_KP_MINUS: return kScanKeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return kScanKeypadPlus;
    case SDL_SCANCODE_KP_7: return kScanHome;
    case SDL_SCANCODE_KP_8: return kScanUp;
    case SDL_SCANCODE_KP_9: return kScanPgUp;
    case SDL_SCANCODE_KP_4: return kScanLeft;
    case SDL_SCANCODE_KP_5: return kScanKeypad5;
    case SDL_SCANCODE_KP_6: return kScanRight;
    case SDL_SCANCODE_KP_1: return kScanEnd;
    case SDL_SCANCODE_KP_2: return kScanDown;
    case SDL_SCANCODE_KP_3: return kScanPgDn;
    case SDL_SCANCODE_KP_0: return kScanInsert;
    case SDL_SCANCODE_KP_PERIOD: return kScanDel;
    default: return 0;
  }
}

void KeyInput::KeyDown(const SDL_KeyboardEvent& event, KeyPacer& keys) {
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
  keys.Add(*pair);
}

void KeyInput::KeyUp(const SDL_KeyboardEvent& event, KeyPacer& keys) {
  const SDL_Keycode key = event.keysym.sym;
  if (key != SDLK_LALT && key != SDLK_RALT) return;
  // The BIOS keeps the low byte of the number and gives nothing for a zero.
  if (altCode_ && (*altCode_ & 0xFF) != 0) keys.Add({uint8_t(*altCode_ & 0xFF), 0});
  altCode_.reset();
}

void KeyInput::Text(std::string_view utf8, KeyPacer& keys) {
  if (std::exchange(dropText_, false)) return;
  while (!utf8.empty()) {
    const Utf8Character decoded = DecodeUtf8(utf8);
    if (decoded.status == Utf8Character::kIncomplete) return;
    utf8.remove_prefix(decoded.length);
    if (decoded.status != Utf8Character::kComplete) continue;
    if (const auto byte = UnicodeToCp437(decoded.codePoint))
      keys.Add({*byte, std::exchange(textScan_, uint8_t(0))});
  }
}

void KeyInput::ReadLocks(uint16_t modifiers, Keyboard& keyboard) {
  keyboard.capsOn = Held(modifiers, KMOD_CAPS);
  keyboard.numOn = Held(modifiers, KMOD_NUM);
  keyboard.scrollOn = Held(modifiers, KMOD_SCROLL);
  keyboard.shiftHeld = Held(modifiers, KMOD_SHIFT);
}

void KeyInput::Reset() {
  dropText_ = false;
  textScan_ = 0;
  altCode_.reset();
}

}  // namespace kolbrix
