#include <gtest/gtest.h>

#include <string>

#include "core/paste_typing.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
struct Editor : Harness {
  Editor() { Start(); }
};

TEST(PasteTyping, TypedAtTheCursorInTheDrawingColourWithLineBreaksAsNewLine) {
  Editor e;
  e.ctx.state.foreground = 14, e.ctx.state.background = 1;
  e.ctx.state.cursorColumn = 5, e.ctx.state.cursorRow = 3;
  // Esc (27) among pasted characters is the glyph, not the quick palette.
  e.host.Paste("ab\r\x1b" "c\tX");
  e.RunLoop();
  EXPECT_EQ(e.PageText(3, 5, 2), "ab");
  EXPECT_EQ(e.PageText(4, 1, 2), "\x1b" "c");
  EXPECT_EQ(e.ctx.page->At(1, 4).attribute, 0x1E);
  EXPECT_EQ(e.ctx.page->At(2, 4).attribute, 0x1E);
  EXPECT_EQ(e.ctx.state.cursorRow, 4);
  EXPECT_EQ(e.PageText(4, 3, 1), " ") << "Tab moves, as the key does";
  EXPECT_GT(e.ctx.state.cursorColumn, 3);
}

TEST(PasteTyping, InsertModeShiftsAsTypingDoes) {
  Editor e;
  e.host.Type("xyz").Extended(kScanHome).InsertKey().Paste("ab");
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 5), "abxyz");
}

TEST(PasteTyping, ALongPasteIsTypedInFewFramesInOrderBetweenTheKeysAroundIt) {
  Editor e;
  std::string text;
  for (int row = 0; row < 300; ++row) text += std::string(60, char('A' + row % 26)) + "\r";
  e.host.Type("<").Paste(text).Type(">");
  const uint64_t before = e.pc.Retraces();
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 3), "<AA");
  EXPECT_EQ(e.PageText(1, 61, 2), "A ") << "the paste starts where the key left the cursor";
  EXPECT_EQ(e.PageText(2, 1, 61), std::string(60, 'B') + " ");
  EXPECT_EQ(e.PageText(300, 1, 61), std::string(60, 'N') + " ");
  EXPECT_EQ(e.PageText(301, 1, 2), "> ") << "the key typed after the paste comes after it";
  const std::size_t batches = (text.size() + kPasteBatch - 1) / kPasteBatch;
  // A frame per batch, and the few the grace time of the script takes.
  EXPECT_LT(e.pc.Retraces() - before, batches + 20) << "not one key per frame";
}

TEST(PasteTyping, APasteIsOneStepToUndo) {
  Editor e;
  e.host.Type("k").Paste("one\rtwo").Extended(kScanAltU);
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 4), "k   ");
  EXPECT_EQ(e.PageText(2, 1, 3), "   ");
}

TEST(PasteTyping, StandInsAreCountedOnTheStatusRowUntilAKey) {
  Editor e;
  e.host.Paste("a?b??", 3);
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 5), "a?b??");
  EXPECT_EQ(e.ScreenText(1, 1, 5), "a?b??") << "the window shows the paste with the message";
  EXPECT_EQ(e.ScreenText(25, 1, 58), "3 pasted characters have no code page 437 form: typed as ?");

  Editor then;
  then.host.Paste("a?", 1).Type("q").Type("r");
  then.RunLoop();
  EXPECT_EQ(then.PageText(1, 1, 5), "a?qr ") << "the key that ends the message is typed";
  EXPECT_EQ(then.ScreenText(25).find("pasted"), std::string::npos) << "the status line is back";
}

// A paste longer than the largest page stops at its last row; what found no row is not typed
// over the last row's end, and a line says how many lines were left out.
TEST(PasteTyping, LinesBelowTheLargestPagesEndAreLeftOutAndCounted) {
  struct Case {
    const char* rest;  // after the line typed on row 400
    int leftOut;
  };
  for (const Case& c : {Case{"one\rtwo\r\rfour", 4}, Case{"one\r", 1}, Case{"", 0}}) {
    Editor e;
    e.ctx.page->Resize(80, kMaxPageRows);
    e.ctx.state.topRow = kMaxPageRows - 23, e.ctx.state.cursorRow = 23;  // the last row but one
    e.host.Paste(std::string("row9999\rrow10000\r") + c.rest);
    e.RunLoop();
    EXPECT_EQ(e.ctx.page->Rows(), kMaxPageRows) << c.rest;
    EXPECT_EQ(e.PageText(kMaxPageRows - 1, 1, 8), "row9999 ") << c.rest;
    EXPECT_EQ(e.PageText(kMaxPageRows, 1, 9), "row10000 ") << c.rest;
    EXPECT_EQ(e.PageText(kMaxPageRows, 75, 6), "      ") << "nothing typed over the row's end";
    const std::string line = e.ScreenText(25);
    if (c.leftOut == 0) {
      EXPECT_EQ(line.find("did not fit"), std::string::npos) << c.rest;
    } else {
      EXPECT_EQ(line.rfind(std::to_string(c.leftOut) +
                               (c.leftOut == 1 ? " pasted line did" : " pasted lines did") +
                               " not fit below the page's last row: not typed",
                           0),
                0u)
          << line;
    }
  }
}

// A paste longer than the page goes on below it: the page grows by the rows it needs, and the
// whole paste, the growing too, is one step to undo.
TEST(PasteTyping, APasteLongerThanThePageGrowsItDownwards) {
  Editor e;
  e.ctx.state.topRow = 378, e.ctx.state.cursorRow = 20;  // row 397
  e.host.Paste("a\rb\rc\rd\re\rf\rg");
  e.RunLoop();
  ASSERT_EQ(e.ctx.page->Rows(), 403);
  EXPECT_EQ(e.PageText(397, 1, 1), "a");
  EXPECT_EQ(e.PageText(400, 1, 1), "d");
  EXPECT_EQ(e.PageText(403, 1, 2), "g ");
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 403);
  EXPECT_TRUE(RowIsBlank(*e.ctx.page, e.ctx.page->MarginRow()));

  e.host.Extended(kScanAltU);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->Rows(), 400);
  EXPECT_EQ(e.PageText(397, 1, 1), " ");
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 397);

  // A line that wraps at the last column of the last row goes on below it too.
  Editor w;
  w.ctx.page->Resize(10, 400);
  w.ctx.state.topRow = 378, w.ctx.state.cursorRow = 23, w.ctx.state.cursorColumn = 9;  // row 400
  w.host.Paste("wxyz");
  w.RunLoop();
  EXPECT_EQ(w.ctx.page->Rows(), 401);
  EXPECT_EQ(w.PageText(400, 9, 2), "wx");
  EXPECT_EQ(w.PageText(401, 1, 2), "yz");
}

}  // namespace
}  // namespace kolbrix
