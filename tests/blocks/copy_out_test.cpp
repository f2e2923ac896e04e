// A block copied out to the system clipboard: as text with C (Copy), as ANSI with A.
#include <gtest/gtest.h>

#include "block_test_support.h"

namespace kolbrix {
namespace {

using namespace testing;

TEST(CopyOut, CopyPutsTheBlockOnTheClipboardAsText) {
  BlockEditor e;
  e.PutText(3, 2, "Hi \xDB\x01", 0x1E);  // a full block and a smiling face: their glyphs
  e.PutText(3, 3, "  x   ");
  e.PutText(3, 4, "      ");
  e.CursorAt(3, 2);
  e.Mark(5, 2).Char('C').Char(27);  // Copy, then Esc puts the carried block away
  e.RunLoop();
  ASSERT_EQ(e.host.copiedOut.size(), 1u);
  EXPECT_EQ(e.host.copiedOut[0], "Hi \xE2\x96\x88\xE2\x98\xBA\n  x\n");  // trailing blanks go
}

TEST(CopyOut, AnsiCarriesTheColoursAndEndsBlockMode) {
  BlockEditor e;
  e.PutText(1, 1, "ab", 0x1E);  // yellow on blue
  e.Mark(1, 0).Char('a');
  e.RunLoop();
  ASSERT_EQ(e.host.copiedOut.size(), 1u);
  const std::string& ansi = e.host.copiedOut[0];
  EXPECT_NE(ansi.find("38;2;255;255;85"), std::string::npos) << ansi;  // yellow
  EXPECT_NE(ansi.find("48;2;0;0;170"), std::string::npos) << ansi;     // blue
  EXPECT_NE(ansi.find("ab"), std::string::npos) << ansi;
  // Back in the editing loop: the next key types.
  e.host.Type("z");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(1, 1).character, 'z');
  EXPECT_EQ(e.ScreenText(e.ctx.state.editRows, 1, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace kolbrix
