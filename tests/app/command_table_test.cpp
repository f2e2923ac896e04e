#include "app/command_table.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "help/help.h"
#include "pc/scan_codes.h"
#include "support/harness.h"
#include "video/glyphs.h"

namespace kolbrix {
namespace {

using testing::Harness;

std::string Hex(KeyCode key) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 8; shift >= 0; shift -= 4) text += kDigits[(key >> shift) & 0xF];
  return text;
}

// A key as the README's "Keys" table names it.
std::string KeyName(KeyCode key) {
  struct Named {
    KeyCode key;
    const char* name;
  };
  static constexpr Named kNamed[] = {
      {kTab, "Tab"},
      {kEnter, "Enter"},
      {kBackspace, "Backspace"},
      {kEscape, "Esc"},
      {ExtendedKey(kScanShiftTab), "Shift-Tab"},
      {ExtendedKey(kScanLeft), "Left"},
      {ExtendedKey(kScanRight), "Right"},
      {ExtendedKey(kScanUp), "Up"},
      {ExtendedKey(kScanDown), "Down"},
      {ExtendedKey(kScanHome), "Home"},
      {ExtendedKey(kScanEnd), "End"},
      {ExtendedKey(kScanPgUp), "PgUp"},
      {ExtendedKey(kScanPgDn), "PgDn"},
      {ExtendedKey(kScanCtrlHome), "Ctrl-Home"},
      {ExtendedKey(kScanCtrlEnd), "Ctrl-End"},
      {ExtendedKey(kScanCtrlLeft), "Ctrl-Left"},
      {ExtendedKey(kScanCtrlRight), "Ctrl-Right"},
      {ExtendedKey(kScanDel), "Del"},
      {ExtendedKey(kScanAltMinus), "Alt-minus"},
  };
  for (const Named& named : kNamed)
    if (named.key == key) return named.name;
  if (!IsExtendedKey(key) && key >= CtrlKey('A') && key <= CtrlKey('Z'))
    return std::string("Ctrl-") + char('A' + key - CtrlKey('A'));
  // An ALT letter keeps the letter key's scan code; the letter rows run in steps of one.
  struct LetterRow {
    uint8_t firstScan;
    std::string_view letters;
  };
  static constexpr LetterRow kLetterRows[] = {
      {kScanQ, "QWERTYUIOP"}, {kScanA, "ASDFGHJKL"}, {kScanZ, "ZXCVBNM"}};
  if (IsExtendedKey(key)) {
    const uint8_t scan = uint8_t(key);
    for (const LetterRow& row : kLetterRows)
      if (scan >= row.firstScan && scan < row.firstScan + row.letters.size())
        return std::string("ALT-") + row.letters[scan - row.firstScan];
  }
  return {};
}

// The key cells of the README's "Keys" table, read from the source tree.
std::vector<std::string> ReadmeKeyCells() {
  std::ifstream readme(KOLBRIX_SOURCE_DIR "/README.md");
  std::vector<std::string> cells;
  std::string line;
  bool inSection = false;
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Keys";
    if (!inSection || line.rfind("| ", 0) != 0) continue;
    const std::size_t end = line.find(" |", 1);
    cells.push_back(line.substr(2, end - 2));
  }
  if (!cells.empty()) cells.erase(cells.begin());  // the heading row
  return cells;
}

// Whether the cell names the key on its own, not as part of a longer name (Left in Ctrl-Left).
bool Names(const std::string& cell, const std::string& name) {
  const auto partOfName = [](char c) { return std::isalnum(uint8_t(c)) || c == '-'; };
  for (std::size_t at = cell.find(name); at != std::string::npos; at = cell.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if ((at == 0 || !partOfName(cell[at - 1])) && (after == cell.size() || !partOfName(cell[after])))
      return true;
  }
  return false;
}

// The entries of the key list on the help's front page, as it is shown: "Alt-A \xFE Change
// Colors" and the like, two columns on rows 11 to 21.
std::set<std::string> HelpKeyList() {
  Harness h;
  h.Run(Help);  // the script is empty: the help stops on its front page
  std::set<std::string> entries;
  for (int row = 11; row <= 21; ++row) {
    const std::string text = h.ScreenText(row, 1, 80);
    for (std::size_t mark = text.find('\xFE'); mark != std::string::npos;
         mark = text.find('\xFE', mark + 1)) {
      std::string title = text.substr(mark + 2);
      title = title.substr(0, std::min(title.find("  "), title.find('\xBA')));
      entries.insert(text.substr(mark - 6, 6) + "\xFE " + title);
    }
  }
  return entries;
}

TEST(CommandTable, EveryKeyHasOneRow) {
  std::set<KeyCode> keys;
  for (const Command& command : CommandTable()) {
    EXPECT_TRUE(keys.insert(command.key).second) << Hex(command.key);
    EXPECT_EQ(CommandFor(command.key), &command);
  }
  EXPECT_EQ(CommandFor('a'), nullptr);
  EXPECT_EQ(CommandFor(ExtendedKey(kScanF1)), nullptr);  // the function keys type
}

// The help's key list and the table say the same: every entry of the list is a row's, and every
// row with an entry is listed.
TEST(CommandTable, TheHelpsKeyListIsTheTables) {
  const std::set<std::string> listed = HelpKeyList();
  ASSERT_EQ(listed.size(), 22u);
  std::set<std::string> rows;
  for (const Command& command : CommandTable()) {
    if (command.help.empty()) continue;
    rows.insert(std::string(command.help));
    EXPECT_TRUE(listed.count(std::string(command.help))) << command.help << " is not listed";
  }
  for (const std::string& entry : listed) EXPECT_TRUE(rows.count(entry)) << entry << " has no row";
}

// The README names every key of the table, and every ALT or Ctrl letter it names is a row.
TEST(CommandTable, TheReadmesKeysAreTheTables) {
  const std::vector<std::string> cells = ReadmeKeyCells();
  ASSERT_GT(cells.size(), 20u);
  std::set<std::string> rowNames;
  for (const Command& command : CommandTable()) {
    const std::string name = KeyName(command.key);
    ASSERT_FALSE(name.empty()) << "no name for the key " << Hex(command.key);
    rowNames.insert(name);
    bool named = false;
    for (const std::string& cell : cells) named = named || Names(cell, name);
    EXPECT_TRUE(named) << name << " is not in the README's Keys table";
  }
  for (const std::string& cell : cells) {
    for (const char* prefix : {"ALT-", "Ctrl-"}) {
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = prefix + std::string(1, letter);
        if (Names(cell, name)) {
          EXPECT_TRUE(rowNames.count(name)) << name << " has no row";
        }
      }
    }
  }
}

// Every command that takes the whole screen gives the picture's colours and font back, whatever
// its own screen showed.
TEST(CommandTable, CommandsTakingTheWholeScreenKeepThePalettesAndTheFont) {
  const std::array<uint8_t, 16> glyph = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  for (const Command& command : CommandTable()) {
    if (command.screen != Screen::kWhole) continue;
    Harness h;
    h.Start();
    h.pc.vga.WriteDac(1, 10, 20, 30);
    WriteGlyph(h.ctx, 'A', glyph.data());
    h.host.Press(IsExtendedKey(command.key) ? KeyPair{0, uint8_t(command.key)}
                                            : KeyPair{uint8_t(command.key), 0});
    h.host.WaitRetraces(2).Char(kEscape);
    h.RunLoop();
    EXPECT_EQ(h.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{10, 20, 30})) << KeyName(command.key);
    std::array<uint8_t, 16> shown{};
    ReadGlyph(h.ctx, 'A', shown.data());
    EXPECT_EQ(shown, glyph) << KeyName(command.key);
    EXPECT_FALSE(h.pc.vga.blinkEnabled) << KeyName(command.key);
    EXPECT_EQ(h.ScreenText(1, 1, 3), h.PageText(1, 1, 3)) << KeyName(command.key);
  }
}

}  // namespace
}  // namespace kolbrix
