#include "host/window/key_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/scan_codes.h"

namespace kolbrix {
namespace {

TEST(PcKeyForKeyDown, KeysThatMakeNoText) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    std::optional<KeyPair> expected;
  };
  const Case cases[] = {
      {SDLK_F1, 0, KeyPair{0, kScanF1}},
      {SDLK_F10, 0, KeyPair{0, kScanF10}},
      {SDLK_F1, KMOD_LSHIFT, KeyPair{0, kScanShiftF1}},
      {SDLK_F10, KMOD_RSHIFT, KeyPair{0, kScanShiftF10}},
      {SDLK_F1, KMOD_LCTRL, KeyPair{0, kScanCtrlF1}},
      {SDLK_F10, KMOD_RCTRL, KeyPair{0, kScanCtrlF10}},
      {SDLK_F1, KMOD_LALT, KeyPair{0, kScanAltF1}},
      {SDLK_F10, KMOD_LALT, KeyPair{0, kScanAltF10}},
      {SDLK_UP, 0, KeyPair{0, kScanUp}},
      {SDLK_DOWN, 0, KeyPair{0, kScanDown}},
      {SDLK_LEFT, 0, KeyPair{0, kScanLeft}},
      {SDLK_RIGHT, 0, KeyPair{0, kScanRight}},
      {SDLK_LEFT, KMOD_LCTRL, KeyPair{0, kScanCtrlLeft}},
      {SDLK_RIGHT, KMOD_LCTRL, KeyPair{0, kScanCtrlRight}},
      {SDLK_HOME, 0, KeyPair{0, kScanHome}},
      {SDLK_END, 0, KeyPair{0, kScanEnd}},
      {SDLK_HOME, KMOD_LCTRL, KeyPair{0, kScanCtrlHome}},
      {SDLK_END, KMOD_LCTRL, KeyPair{0, kScanCtrlEnd}},
      {SDLK_PAGEUP, 0, KeyPair{0, kScanPgUp}},
      {SDLK_PAGEDOWN, 0, KeyPair{0, kScanPgDn}},
      {SDLK_INSERT, 0, KeyPair{0, kScanInsert}},
      {SDLK_DELETE, 0, KeyPair{0, kScanDel}},
      {SDLK_TAB, KMOD_LSHIFT, KeyPair{0, kScanShiftTab}},
      {SDLK_TAB, 0, KeyPair{9, kScanTab}},
      {SDLK_RETURN, 0, KeyPair{13, kScanEnter}},
      {SDLK_KP_ENTER, 0, KeyPair{13, kScanEnter}},
      {SDLK_ESCAPE, 0, KeyPair{27, kScanEsc}},
      {SDLK_BACKSPACE, 0, KeyPair{8, kScanBackspace}},
      {SDLK_q, KMOD_LALT, KeyPair{0, kScanAltQ}},
      {SDLK_p, KMOD_LALT, KeyPair{0, kScanAltP}},
      {SDLK_a, KMOD_LALT, KeyPair{0, kScanAltA}},
      {SDLK_l, KMOD_RALT, KeyPair{0, kScanAltL}},
      {SDLK_z, KMOD_LALT, KeyPair{0, kScanAltZ}},
      {SDLK_m, KMOD_LALT, KeyPair{0, kScanAltM}},
      {SDLK_x, KMOD_LALT | KMOD_LSHIFT, KeyPair{0, kScanAltX}},
      {SDLK_MINUS, KMOD_LALT, KeyPair{0, kScanAltMinus}},
      {SDLK_c, KMOD_LCTRL, KeyPair{3, kScanC}},
      {SDLK_z, KMOD_LCTRL, KeyPair{26, kScanZ}},  // undo and redo in the editing loop
      {SDLK_y, KMOD_RCTRL, KeyPair{25, kScanY}},
      // Keypad with Num Lock off is the cursor block; with it on, digits come as text.
      {SDLK_KP_8, 0, KeyPair{0, kScanUp}},
      {SDLK_KP_8, KMOD_NUM, std::nullopt},
      {SDLK_KP_PERIOD, 0, KeyPair{0, kScanDel}},
      // Text keys, and AltGr or Ctrl+Alt chords that type characters on other layouts.
      {SDLK_a, 0, std::nullopt},
      {SDLK_a, KMOD_LSHIFT, std::nullopt},
      {SDLK_MINUS, 0, std::nullopt},
      {SDLK_q, KMOD_MODE, std::nullopt},
      {SDLK_q, KMOD_LCTRL | KMOD_LALT, std::nullopt},
      {SDLK_LALT, KMOD_LALT, std::nullopt},
      {SDLK_CAPSLOCK, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<KeyPair> got = PcKeyForKeyDown(c.key, c.mod);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << SDL_GetKeyName(c.key) << " " << c.mod;
    if (got && c.expected) {
      EXPECT_EQ(*got, *c.expected) << SDL_GetKeyName(c.key) << " " << c.mod << " gave "
                                   << int(got->character) << "," << int(got->scan);
    }
  }
}

SDL_KeyboardEvent Key(SDL_Keycode key, uint16_t mod, SDL_Scancode position = SDL_SCANCODE_UNKNOWN) {
  SDL_KeyboardEvent event{};
  event.keysym.sym = key;
  event.keysym.mod = mod;
  event.keysym.scancode = position;
  return event;
}

std::vector<KeyPair> Queue(const KeyPacer& keys) {
  return keys.WaitingKeys();
}

TEST(KeyInput, AltLetterTextIsDropped) {
  KeyInput input;
  KeyPacer keys;
  input.KeyDown(Key(SDLK_LALT, KMOD_LALT), keys);
  input.KeyDown(Key(SDLK_f, KMOD_LALT, SDL_SCANCODE_F), keys);
  input.Text("f", keys);  // what SDL sends after Alt+F
  input.KeyUp(Key(SDLK_LALT, 0), keys);
  input.KeyDown(Key(SDLK_f, 0, SDL_SCANCODE_F), keys);
  input.Text("f", keys);
  EXPECT_EQ(Queue(keys), (std::vector<KeyPair>{{0, kScanAltF}, {'f', kScanF}}));
}

TEST(KeyInput, TextCarriesTheScanCodeOfItsKeyAndMapsToTheCodePage) {
  KeyInput input;
  KeyPacer keys;
  input.KeyDown(Key(SDLK_a, KMOD_LSHIFT, SDL_SCANCODE_A), keys);
  input.Text("A", keys);
  input.Text("\xC3\xA9\xE2\x96\x91", keys);  // e acute and light shade, from an input method
  input.KeyDown(Key(SDLK_KP_8, KMOD_NUM, SDL_SCANCODE_KP_8), keys);
  input.Text("8", keys);
  EXPECT_EQ(Queue(keys),
            (std::vector<KeyPair>{{'A', kScanA}, {0x82, 0}, {0xB0, 0}, {'8', kScanUp}}));
}

TEST(KeyInput, TextWithoutAGlyphOfItsOwnTypesTheLookAlikeOrNothing) {
  KeyInput input;
  KeyPacer keys;
  // Greek beta is the sharp s's look-alike; the euro sign and an emoji have no byte.
  input.Text("\xCE\xB2\xE2\x82\xAC\xF0\x9F\x98\x80\xCE\xBC", keys);
  EXPECT_EQ(Queue(keys), (std::vector<KeyPair>{{0xE1, 0}, {0xE6, 0}}));
}

// Keys typed at once reach the program one at a time, and Insert toggles the insert state when
// the program gets it, not before the keys typed ahead of it.
TEST(KeyInput, KeysReachTheKeyboardOneAtATimeInsertTogglingInTurn) {
  KeyInput input;
  KeyPacer keys;
  Keyboard keyboard;
  input.KeyDown(Key(SDLK_a, 0, SDL_SCANCODE_A), keys);
  input.Text("a", keys);
  input.KeyDown(Key(SDLK_INSERT, 0), keys);
  input.KeyDown(Key(SDLK_INSERT, KMOD_LCTRL), keys);  // Ctrl-Ins is another key
  input.KeyDown(Key(SDLK_b, 0, SDL_SCANCODE_B), keys);
  input.Text("b", keys);
  const std::vector<KeyPair> typed = {
      {'a', kScanA}, {0, kScanInsert}, {0, kScanCtrlInsert}, {'b', kScanB}};
  const bool insertAfter[] = {false, true, true, true};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_TRUE(keys.Deliver(keyboard));
    EXPECT_FALSE(keys.Deliver(keyboard)) << "the buffer holds one key until it is taken";
    EXPECT_EQ(keyboard.insertOn, insertAfter[i]) << i;
    ASSERT_EQ(keyboard.typeAhead.size(), 1u);
    EXPECT_EQ(keyboard.typeAhead.front(), typed[i]) << i;
    keyboard.typeAhead.pop_front();
  }
  EXPECT_TRUE(keys.Empty());
}

TEST(KeyInput, AltWithKeypadDigitsComposesAByte) {
  KeyInput input;
  KeyPacer keys;
  input.KeyDown(Key(SDLK_LALT, KMOD_LALT), keys);
  for (SDL_Keycode digit : {SDLK_KP_2, SDLK_KP_1, SDLK_KP_9}) {
    input.KeyDown(Key(digit, KMOD_LALT | KMOD_NUM), keys);
    input.Text("x", keys);  // any text the digit made is not the byte
  }
  EXPECT_TRUE(keys.Empty());
  input.KeyUp(Key(SDLK_LALT, 0), keys);
  input.KeyDown(Key(SDLK_LALT, KMOD_LALT), keys);
  for (SDL_Keycode digit : {SDLK_KP_3, SDLK_KP_0, SDLK_KP_0})
    input.KeyDown(Key(digit, KMOD_LALT), keys);
  input.KeyUp(Key(SDLK_LALT, 0), keys);  // 300 keeps its low byte: 44
  input.KeyUp(Key(SDLK_LALT, 0), keys);  // a bare Alt gives nothing
  EXPECT_EQ(Queue(keys), (std::vector<KeyPair>{{219, 0}, {44, 0}}));
}

TEST(KeyInput, ShiftInsertAloneIsThePasteKey) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    bool pastes;
  };
  for (const Case c : {Case{SDLK_INSERT, KMOD_LSHIFT, true}, Case{SDLK_INSERT, KMOD_RSHIFT, true},
                       Case{SDLK_INSERT, 0, false}, Case{SDLK_INSERT, KMOD_LSHIFT | KMOD_LCTRL, false},
                       Case{SDLK_INSERT, KMOD_LSHIFT | KMOD_LALT, false},
                       Case{SDLK_KP_0, KMOD_LSHIFT, false}, Case{SDLK_DELETE, KMOD_LSHIFT, false}}) {
    EXPECT_EQ(PastesClipboard(c.key, c.mod), c.pastes) << SDL_GetKeyName(c.key) << " " << c.mod;
  }
}

TEST(KeyInput, LocksFromTheModifierState) {
  Keyboard keyboard;
  KeyInput::ReadLocks(KMOD_CAPS | KMOD_SCROLL, keyboard);
  EXPECT_TRUE(keyboard.capsOn);
  EXPECT_FALSE(keyboard.numOn);
  EXPECT_TRUE(keyboard.scrollOn);
  EXPECT_FALSE(keyboard.shiftHeld);
  KeyInput::ReadLocks(KMOD_NUM | KMOD_RSHIFT, keyboard);
  EXPECT_FALSE(keyboard.capsOn);
  EXPECT_TRUE(keyboard.numOn);
  EXPECT_FALSE(keyboard.scrollOn);
  EXPECT_TRUE(keyboard.shiftHeld);
}

}  // namespace
}  // namespace kolbrix
