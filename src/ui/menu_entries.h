#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/clicks.h"
#include "ui/key_code.h"

namespace kolbrix {

// The one-line menus show their entries as "[K]Word": an entry runs from its bracket to the
// last character before the next bracket, trailing blanks not included. Answers the text in
// the brackets of the entry shown at a 1-based screen column when the menu's pipe text starts
// at firstColumn; empty off every entry.
std::string MenuEntryAt(std::string_view pipeText, int firstColumn, int column);

// A menu's pipe text as it stands on the screen, from a 1-based column of a row.
struct MenuLine {
  std::string_view pipeText;
  int column;
  int row;
};

// A menu chooses with one click on an entry, as a menu bar does. Waits for a key (answers
// empty; the key is the caller's to read) or for a click on an entry of the lines, and answers
// that entry's bracketed text once the button is up. Clicks beside the entries do nothing.
std::string WaitKeyOrMenuClick(Clicks& clicks, std::initializer_list<MenuLine> lines);
// The same for a menu of single letters: the character of the next key (as ReadKeyPair gives
// it, 0 for an extended key), or the letter of the entry clicked first.
uint8_t ReadMenuCharacter(Context& ctx, Clicks& clicks, std::initializer_list<MenuLine> lines);
// The same with the key read whole (ReadKeyCode).
KeyCode ReadMenuKeyCode(Context& ctx, Clicks& clicks, std::initializer_list<MenuLine> lines);

}  // namespace kolbrix
