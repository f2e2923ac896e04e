#include "text/terminal_safe.h"

#include <gtest/gtest.h>

#include <string>

namespace kolbrix {
namespace {

TEST(TerminalSafe, EscapesControlsAndBrokenBytesKeepsText) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"/home/ann/PIC.ANS", "/home/ann/PIC.ANS"},
      {"caf\xC3\xA9 \xE2\x96\xA0 \xC5\x9B", "caf\xC3\xA9 \xE2\x96\xA0 \xC5\x9B"},  // 0x9B inside ś
      {"a\x1B]2;owned\x07z", "a\\x1B]2;owned\\x07z"},
      {std::string("nul\0tab\tnl\n", 11), "nul\\x00tab\\x09nl\\x0A"},
      {"del\x7F", "del\\x7F"},
      {"c1 \xC2\x9B" "2J \xC2\x85", "c1 \\xC2\\x9B2J \\xC2\\x85"},
      {"raw csi \x9B" "31m", "raw csi \\x9B31m"},
      {"cut \xE2\x96", "cut \\xE2\\x96"},
      {"\xFF\xFE", "\\xFF\\xFE"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.in), c.out) << c.out;
}

TEST(TerminalSafe, Cp437TextShowsGlyphsAndEscapesControls) {
  // 0x9B is the cent sign in code page 437, never a CSI; 0xDB the full block.
  EXPECT_EQ(TerminalSafeCp437("\x9B 5 \xDB\xDB"), "\xC2\xA2 5 \xE2\x96\x88\xE2\x96\x88");
  EXPECT_EQ(TerminalSafeCp437("T\x1B]0;owned\x07\x7F"), "T\\x1B]0;owned\\x07\\x7F");
}

}  // namespace
}  // namespace kolbrix
