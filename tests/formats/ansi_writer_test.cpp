#include "formats/ansi_writer.h"

#include <gtest/gtest.h>

#include "format_test_support.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::PutText;
using testing::Text;

std::string Clear(const std::string& body) { return std::string("\x1B[2J\x1B[?7h") + body; }

TEST(AnsiWriter, WorkedExample) {
  auto page = BlankPage();
  PutText(*page, 1, 1, "Hi", 0x0E);
  PutText(*page, 3, 1, "     ", 0x07);
  PutText(*page, 8, 1, "X", 0x1F);
  EXPECT_EQ(Text(EncodeAnsi(*page, 1)),
            Clear("\x1B[1;33mHi\x1B[0;37m     \x1B[1;37;44mX\x1B[0;37;40m\r\n"));
}

TEST(AnsiWriter, BlankPageGivesOnlyTheHeader) {
  auto page = BlankPage();
  page->At(5, 3).attribute = 0x0F;  // a blank row, whatever its foreground
  EXPECT_EQ(Text(EncodeAnsi(*page, 1)), "\x1B[2J\x1B[?7h");
  EXPECT_EQ(Text(EncodeAnsi(*page, 2)), "\x1B[1;1H");
  EXPECT_EQ(Text(EncodeAnsi(*page, 3)), "");
}

TEST(AnsiWriter, HeldBackSpaces) {
  struct Case {
    const char* name;
    int gap;
    uint8_t after;  // attribute of the character after the gap
    const char* expected;
  };
  const Case cases[] = {
      {"three spaces stay spaces", 3, 0x07, "A   B\r\n"},
      {"four become a cursor move", 4, 0x07, "A\x1B[4CB\r\n"},
      {"many become a cursor move", 70, 0x07, "A\x1B[70CB\r\n"},
      {"before a coloured background they stay spaces", 5, 0x17, "A     \x1B[44mB\x1B[40m\r\n"},
  };
  for (const Case& c : cases) {
    auto page = BlankPage();
    PutText(*page, 1, 1, "A", 0x07);
    PutText(*page, 2 + c.gap, 1, "B", c.after);
    EXPECT_EQ(Text(EncodeAnsi(*page, 3)), c.expected) << c.name;
  }
}

TEST(AnsiWriter, RowEnds) {
  auto page = BlankPage();
  PutText(*page, 80, 1, "Z", 0x07);    // column 80 written: cursor back up
  PutText(*page, 1, 3, "Y", 0x07);     // row 2 blank inside the picture, row 3 held-back tail
  PutText(*page, 2, 3, "   ", 0x0F);  // trailing spaces are dropped, their colour is not
  EXPECT_EQ(Text(EncodeAnsi(*page, 3)), "\x1B[79CZ\x1B[A\r\n\r\nY\x1B[1;37m\x1B[0;37m\r\n");
}

TEST(AnsiWriter, ColourSequences) {
  struct Case {
    const char* name;
    uint8_t first, second;
    char secondCharacter;
    const char* expected;
  };
  const Case cases[] = {
      {"grey on black needs nothing", 0x07, 0x07, 'B', "AB"},
      {"background alone", 0x07, 0x17, 'B', "A\x1B[44mB\x1B[40m"},
      {"dark foreground resends the background", 0x1F, 0x13, 'B', "\x1B[1;37;44mA\x1B[0;36;44mB\x1B[0;37;40m"},
      {"bright foreground keeps the background", 0x13, 0x1B, 'B', "\x1B[0;36;44mA\x1B[1;36mB\x1B[0;37;40m"},
      {"blink", 0x07, 0x87, 'B', "A\x1B[0;5;37mB\x1B[0;37m"},
      {"blink off under a bright foreground resets first", 0x8F, 0x0F, 'B',
       "\x1B[1;5;37mA\x1B[0;1;37mB\x1B[0;37m"},
      {"blink off resends a background", 0x9F, 0x1F, 'B', "\x1B[1;5;37;44mA\x1B[0;1;37;44mB\x1B[0;37;40m"},
      {"a space with bit 7 is visible", 0x07, 0x80, ' ', "A\x1B[0;5;30m \x1B[0;37m"},
      {"a space on blue is visible", 0x07, 0x10, ' ', "A\x1B[0;30;44m \x1B[0;37;40m"},
  };
  // The grey blanks after the two cells bring the colour back at once (a held-back blank
  // still sends its colour).
  for (const Case& c : cases) {
    auto page = BlankPage();
    page->At(1, 1) = Cell{'A', c.first};
    page->At(2, 1) = Cell{uint8_t(c.secondCharacter), c.second};
    EXPECT_EQ(Text(EncodeAnsi(*page, 3)), std::string(c.expected) + "\r\n") << c.name;
  }
}

TEST(AnsiWriter, ColourCarriesAcrossRows) {
  auto page = BlankPage();
  PutText(*page, 1, 1, "A" + std::string(79, ' '), 0x0E);
  PutText(*page, 1, 2, "B" + std::string(79, ' '), 0x0E);
  EXPECT_EQ(Text(EncodeAnsi(*page, 3)), "\x1B[1;33mA\r\nB\r\n");
}

TEST(AnsiWriter, CharactersAreNeverEscaped) {
  auto page = BlankPage();
  const std::string raw("\x1B\x1A\x0D\x00\x0A", 5);
  PutText(*page, 1, 1, raw, 0x07);
  EXPECT_EQ(Text(EncodeAnsi(*page, 3)), raw + "\r\n");
}

}  // namespace
}  // namespace kolbrix
