#include "ui/input_fields.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/program_run.h"
#include "ui/screen.h"
#include "ui/console.h"
#include "ui/keys.h"

namespace kolbrix {
namespace {

using testing::Harness;
TEST(NumberInput, LengthOneWithoutZero) {
  Harness h;
  h.host.Type("0").Type("7").Type("8").Char(13);
  GotoCell(h.ctx, 10, 5);
  EXPECT_EQ(NumberInput(h.ctx, 1, false), "7");
  EXPECT_EQ(h.ScreenText(5, 10, 1), "7");
}

TEST(NumberInput, EnterAloneGivesEmptyText) {
  Harness h;
  h.host.Char(13);
  EXPECT_EQ(NumberInput(h.ctx, 1, false), "");
}

TEST(NumberInput, KeepsLengthAndBackspaces) {
  Harness h;
  h.host.Type("123").Char(8).Type("5").Char(13);
  GotoCell(h.ctx, 1, 1);
  EXPECT_EQ(NumberInput(h.ctx, 2, true), "15");
  EXPECT_EQ(h.ScreenText(1, 1, 3), "15 ");
}

TEST(NumberInput, ExtendedKeysEditAndTypeNoDigits) {
  Harness h;
  // ALT-N and ALT-M have the scan codes 0x31 and 0x32, the codes of "1" and "2".
  h.host.Extended(kScanAltN).Extended(kScanAltM).Type("12").Extended(kScanLeft).Type("3").Char(13);
  EXPECT_EQ(NumberInput(h.ctx, 3, true), "132");
}

TEST(NumberInput, EscapeAbortsAndBlanksTheField) {
  Harness h;
  h.host.Type("4").Char(27);
  GotoCell(h.ctx, 3, 2);
  EXPECT_EQ(NumberInput(h.ctx, 2, true), std::nullopt);
  EXPECT_EQ(h.ScreenText(2, 3, 2), "  ");
}

TEST(TextInput, ExtendedKeysEditWithinTheText) {
  // Script: < Left, > Right, [ Home, ] End, ~ Del, ! the grey Left (0xE0), # Backspace.
  const auto keys = [](Harness& h, std::string script) {
    for (char c : script) {
      switch (c) {
        case '<': h.host.Extended(kScanLeft); break;
        case '>': h.host.Extended(kScanRight); break;
        case '[': h.host.Extended(kScanHome); break;
        case ']': h.host.Extended(kScanEnd); break;
        case '~': h.host.Extended(kScanDel); break;
        case '!': h.host.Press({0xE0, kScanLeft}); break;
        case '#': h.host.Press({8, kScanBackspace}); break;
        default: h.host.Char(uint8_t(c));
      }
    }
    h.host.Char(13);
  };
  const std::pair<const char*, const char*> cases[] = {
      {"ac<x", "axc"},  {"[ac]z", "acz"}, {"ab[~", "b"},   {"~ab~", "ab"},
      {"abc<#", "ac"},  {"ab[>>>y", "aby"}, {"ab!x", "axb"}, {"abcd[z", "abcd"},
      {"[b[a", "ab"},
  };
  for (const auto& [script, text] : cases) {
    Harness h;
    keys(h, script);
    EXPECT_EQ(TextInput(h.ctx, 4, false, false), text) << script;
  }
  // Keys without a character type nothing, whatever their scan code's letter.
  Harness h;
  for (uint8_t scan : {kScanLeft, kScanUp, kScanF1, kScanInsert, kScanAltS, kScanDel})
    h.host.Extended(scan);
  h.host.Press({0xE0, kScanDel}).Char(13);
  EXPECT_EQ(TextInput(h.ctx, 10, false, false), "");
}

TEST(TextInput, CapitalisesAWordBegunInTheMiddle) {
  Harness h;
  h.host.Type("ab").Extended(kScanLeft).Type(" c").Char(13);
  EXPECT_EQ(TextInput(h.ctx, 10, true, false), "A Cb");
}

TEST(TextInput, CapitalisesWordsOrEverything) {
  Harness a;
  a.host.Type("my file").Char(13);
  EXPECT_EQ(TextInput(a.ctx, 20, true, false), "My File");
  Harness b;
  b.host.Type("my file").Char(13);
  EXPECT_EQ(TextInput(b.ctx, 20, false, true), "MY FILE");
}

TEST(TextInput, EscapeAbortsRestoresAttributeAndBlanks) {
  Harness h;
  SetTextAttribute(h.ctx, 0x1F);
  h.host.Type("abc").Char(27);
  GotoCell(h.ctx, 1, 3);
  EXPECT_EQ(TextInput(h.ctx, 8, false, false), std::nullopt);
  EXPECT_EQ(h.ScreenText(3, 1, 8), "        ");
  EXPECT_EQ(h.ScreenAttribute(1, 3), 0x07);
  EXPECT_EQ(h.ctx.console.attribute, 0x1F);
}

// Only Esc gives no answer: the word "Aborted" is text like any other.
TEST(TextInput, TheWordAbortedIsAnAnswer) {
  Harness h;
  h.host.Type("Aborted").Char(13);
  GotoCell(h.ctx, 1, 3);
  EXPECT_EQ(TextInput(h.ctx, 8, false, false), "Aborted");
  EXPECT_EQ(h.ScreenText(3, 1, 8), "Aborted ");
}

TEST(TextInput, StopsAtMaximumLength) {
  Harness h;
  h.host.Type("abcdef").Char(8).Type("z").Char(13);
  EXPECT_EQ(TextInput(h.ctx, 4, false, false), "abcz");
}

// A letter of code page 437's own (a typed "é") is no name's: the field says so on the last row
// until the next key, and leaves the row as it was.
TEST(TextInput, SaysSoWhenALetterCannotBeTyped) {
  testing::TempDirectory directory;
  testing::ClosingHost host;
  Pc pc(host, directory.path());
  Context ctx(pc);
  auto lastRow = [&] {
    std::string text;
    for (int column = 1; column <= 80; ++column) text += char(pc.vga.CellAt(column, 25).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  WriteAt(ctx, 1, 25, "status", 7, 0);
  std::string noted, after;
  host.Type("caf").Char(0x82);
  host.whenDone.push_back([&](testing::ClosingHost& h) {
    noted = lastRow();
    h.Type("e");
  });
  host.whenDone.push_back([&](testing::ClosingHost& h) {
    after = lastRow();
    h.Char(13);
  });
  EXPECT_EQ(TextInput(ctx, 20, false, false), "cafe");
  EXPECT_EQ(noted, "\x82 cannot be typed here (ASCII only)");
  EXPECT_EQ(after, "status");
  EXPECT_EQ(pc.Tones().size(), 1u);
}

struct YesNoCase {
  std::vector<KeyPair> keys;
  bool answer;
};

TEST(AskYesNo, Answers) {
  const std::vector<YesNoCase> cases = {
      {{{0, kScanRight}, {13, 0}}, false}, {{{0, kScanLeft}, {13, 0}}, true},
      {{{'n', 0}}, false},                   {{{13, 0}}, true},
      {{{27, 0}}, false},                    {{{'y', 0}}, true},
      {{{'x', 0}, {'M', 0}, {13, 0}}, true},  // K and M are no arrows
      {{{0, kScanRight}, {'K', 0}, {13, 0}}, false}};
  for (const YesNoCase& c : cases) {
    Harness h;
    for (KeyPair k : c.keys) h.host.Press(k);
    EXPECT_EQ(AskYesNo(h.ctx, kAskPlain, kAskHighlight), c.answer);
    EXPECT_TRUE(h.host.ScriptDone());
    EXPECT_TRUE(h.pc.vga.CursorHidden());
  }
}

TEST(AskYesNo, ShowsTheChoiceInTheHighlightColour) {
  Harness h;
  h.host.Extended(kScanRight).Char(13);
  GotoCell(h.ctx, 5, 1);
  EXPECT_FALSE(AskYesNo(h.ctx, kAskPlain, kAskHighlight));
  EXPECT_EQ(h.ScreenText(1, 5, 9), " Yes  No ");
  EXPECT_EQ(h.ScreenAttribute(5, 1), 0x07);
  EXPECT_EQ(h.ScreenAttribute(10, 1), 0x17);
}

TEST(AskYesNo, NeverEndsBeforeAKey) {
  Harness h;
  EXPECT_THROW(AskYesNo(h.ctx, kAskPlain, kAskHighlight), ScriptExhausted);
}

}  // namespace
}  // namespace kolbrix
