#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "core/page.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
struct Editor : Harness {
  Editor() { Start(); }
};

TEST(Typing, TypesInTheDrawingColourAndAdvances) {
  Editor e;
  e.ctx.state.foreground = 14, e.ctx.state.background = 1;
  e.host.Type("Hi");
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 3), "Hi ");
  EXPECT_EQ(e.ctx.page->At(1, 1).attribute, 0x1E);
  EXPECT_EQ(e.ctx.state.cursorColumn, 3);
  EXPECT_EQ(e.ScreenText(1, 1, 2), "Hi");  // the window shows the page
}

TEST(Typing, CharacterRangeLimits) {
  Editor e;
  e.host.Char(0xFF).Char(0x1F).Char(0x01);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(1, 1).character, 0x1F);
  EXPECT_EQ(e.ctx.page->At(2, 1).character, 0x20);
  EXPECT_EQ(e.ctx.state.cursorColumn, 2);
}

TEST(Typing, ColumnEightyWrapsOnlyWithTheOption) {
  for (bool wrap : {false, true}) {
    Editor e;
    e.ctx.config.wrapCursorAtLastColumn = wrap;
    e.ctx.state.cursorColumn = 80;
    e.host.Type("ab");
    e.RunLoop();
    if (wrap) {
      EXPECT_EQ(e.ctx.page->At(80, 1).character, 'a');
      EXPECT_EQ(e.ctx.page->At(1, 2).character, 'b');
      EXPECT_EQ(e.ctx.state.cursorRow, 2);
    } else {
      EXPECT_EQ(e.ctx.page->At(80, 1).character, 'b');
      EXPECT_EQ(e.ctx.state.cursorColumn, 80);
      EXPECT_EQ(e.ctx.state.cursorRow, 1);
    }
  }
}

TEST(Typing, WrapOnRow400StaysPut) {
  Editor e;
  e.ctx.state.topRow = 377, e.ctx.state.cursorRow = 24, e.ctx.state.cursorColumn = 80;
  e.host.Type("z");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(80, 400).character, 'z');
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 400);
  EXPECT_EQ(e.ctx.state.cursorColumn, 80);
}

TEST(Typing, InsertModeShiftsWhileColumnEightyIsFree) {
  Editor e;
  for (int c = 1; c <= 5; ++c) e.ctx.page->At(c, 1).character = uint8_t('0' + c);
  e.host.InsertKey().Type("X");
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 7), "X12345 ");
}

TEST(Typing, InsertModeOverwritesWhenColumnEightyIsUsed) {
  Editor e;
  e.ctx.page->At(1, 1).character = 'a';
  e.ctx.page->At(80, 1).character = 'q';
  e.host.InsertKey().Type("X");
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 2), "X ");
  EXPECT_EQ(e.ctx.page->At(80, 1).character, 'q');
}

// Row 401, the margin below the picture, shows on the window's last row in the lowest view but
// is kept in no page file: whatever the way down, typing lands on row 400 at the lowest.
TEST(MarginRow, NoWayDownLeavesTheCursorOnIt) {
  struct Case {
    const char* way;
    int topRow, cursorRow;
    std::vector<std::string> arguments;  // with "/Q" alone the mouse is there
    void (*keys)(HeadlessHost&);
    int wantRow;
  };
  using H = HeadlessHost;
  const Case cases[] = {
      {"New line onto row R, then PgDn", 370, 23, {"/Q", "/M"},
       [](H& h) { h.Char(13).Extended(kScanPgDn); }, 400},
      {"PgDn twice from row R", 340, 24, {"/Q", "/M"},
       [](H& h) { h.Extended(kScanPgDn).Extended(kScanPgDn); }, 400},
      {"Ctrl-End, Enter, Down", 1, 5, {"/Q", "/M"},
       [](H& h) { h.Extended(kScanCtrlEnd).Char(13).Extended(kScanDown); }, 400},
      {"Enter on row 400", 377, 24, {"/Q", "/M"}, [](H& h) { h.Char(13); }, 400},
      {"a click on the window's last row", 378, 1, {"/Q"},
       [](H& h) { h.MouseAt(10, 24).WaitRetraces(2); }, 400},
      {"the wheel down past the end", 370, 12, {"/Q"},
       [](H& h) { h.MouseAt(10, 23).WaitRetraces(2).Wheel(5).WaitRetraces(2); }, 400},
      {"New line onto row R, then ALT-I", 370, 23, {"/Q", "/M"},
       [](H& h) { h.Char(13).Extended(kScanPgDn).Extended(kScanAltI); }, 400},
  };
  for (const Case& c : cases) {
    Harness e;
    e.Start(c.arguments);
    e.ctx.state.topRow = uint16_t(c.topRow), e.ctx.state.cursorRow = uint8_t(c.cursorRow);
    c.keys(e.host);
    e.host.Type("k");
    e.RunLoop();
    EXPECT_LE(e.ctx.state.CursorPageRow(), 400) << c.way;
    EXPECT_NE(e.PageText(c.wantRow).find('k'), std::string::npos) << c.way;
    EXPECT_EQ(e.PageText(401), std::string(80, ' ')) << c.way;
  }
}

TEST(Deleting, BackspaceAndDel) {
  struct Case {
    bool insert;
    int column;
    std::vector<KeyPair> keys;
    const char* row;  // first 6 page cells afterwards, starting from "abcdef"
    int cursor;
  };
  const std::vector<Case> cases = {
      {false, 3, {{8, 0}}, "a cdef", 2},
      {false, 1, {{8, 0}}, "abcdef", 1},
      {true, 3, {{8, 0}}, "acdef ", 2},
      {true, 1, {{8, 0}}, "bcdef ", 1},
      {false, 2, {{0, kScanDel}}, "acdef ", 2},
  };
  for (const Case& c : cases) {
    Editor e;
    for (int i = 0; i < 6; ++i) e.ctx.page->At(i + 1, 1).character = uint8_t('a' + i);
    e.ctx.state.cursorColumn = uint8_t(c.column);
    if (c.insert) e.host.InsertKey();
    for (KeyPair k : c.keys) e.host.Press(k);
    e.RunLoop();
    EXPECT_EQ(e.PageText(1, 1, 6), c.row) << c.row;
    EXPECT_EQ(e.ctx.state.cursorColumn, c.cursor) << c.row;
  }
}

TEST(Deleting, DelAtColumnEightyOnlyBlanksIt) {
  Editor e;
  e.ctx.page->At(79, 1) = Cell{'y', 0x1F};
  e.ctx.page->At(80, 1) = Cell{'z', 0x1F};
  e.ctx.state.cursorColumn = 80;
  e.host.Extended(kScanDel);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(79, 1), (Cell{'y', 0x1F}));
  EXPECT_EQ(e.ctx.page->At(80, 1), kBlankCell);
}

TEST(ColourDrag, MovingRecoloursCellsButKeepsCharacters) {
  Editor e;
  e.ctx.page->At(2, 1).character = 'm';
  e.ctx.state.foreground = 12, e.ctx.state.background = 2;
  e.host.Extended(kScanAltMinus).Extended(kScanRight).Extended(kScanRight);
  e.RunLoop();
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(e.ctx.page->At(c, 1).attribute, 0x2C) << c;
  EXPECT_EQ(e.ctx.page->At(2, 1).character, 'm');
  EXPECT_EQ(e.ctx.page->At(4, 1).attribute, 0x07);
  EXPECT_EQ(e.ScreenText(25, 17, 3), "Atr");
}

TEST(KeyTable, FunctionKeysTypeFromTheSetAndNeverWrap) {
  Editor e;
  e.ctx.state.cursorColumn = 79;
  e.host.Extended(kScanF1).Extended(kScanF1 + 9).Extended(kScanF1 + 4);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(79, 1).character, 0xDA);
  EXPECT_EQ(e.ctx.page->At(80, 1).character, 0xC4);  // F10 overwritten by F5 at column 80
  EXPECT_EQ(e.ctx.state.cursorRow, 1);
}

TEST(KeyTable, SetSelection) {
  Editor e;
  e.host.Extended(kScanAltF1 + 9);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.charSet, 10);
  Editor f;
  f.host.Extended(kScanCtrlF1 + 4).Extended(kScanF1);
  f.RunLoop();
  EXPECT_EQ(f.ctx.state.charSet, 15);
  EXPECT_EQ(f.ctx.page->At(1, 1).character, 0x93);
}

// The loop throws away what else waits in the keyboard's buffer, so the host hands keys that
// arrive together (a paste, a fast typist) over one at a time: none is lost, none reordered.
TEST(KeyTable, KeysArrivingTogetherAreAllTypedInOrder) {
  Editor e;
  e.host.Together({{'a', 0}, {'b', 0}, {0, kScanInsert}, {0, kScanLeft}, {'c', 0}, {'d', 0}});
  e.RunLoop();
  EXPECT_EQ(e.PageText(1, 1, 5), "acdb ");
  EXPECT_TRUE(e.pc.keyboard.insertOn);
}

TEST(KeyTable, EnterTabAndShiftTab) {
  Editor e;
  e.host.Char(9).Char(9).Extended(kScanShiftTab).Char(13).Type("q");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(1, 2).character, 'q');
  Editor f;
  f.host.Char(9).Char(9).Extended(kScanShiftTab);
  f.RunLoop();
  EXPECT_EQ(f.ctx.state.cursorColumn, 6);
}

TEST(DefaultColours, AltZBringsBackTextModeThreeAndKeepsTheCursor) {
  Editor e;
  e.ctx.state.videoMode = 2, e.ctx.state.editRows = 49, e.ctx.state.cursorRow = 40;
  e.pc.vga.WriteDac(1, 63, 0, 0);
  e.host.Extended(kScanAltZ);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.videoMode, 1);
  EXPECT_EQ(e.ctx.state.editRows, 24);
  EXPECT_EQ(e.ctx.state.cursorRow, 40);
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42}));
  EXPECT_EQ(e.ctx.colours.workingPalette[3 * 1 + 2], 42);
  EXPECT_FALSE(e.pc.vga.NineDotCells());
  EXPECT_FALSE(e.pc.vga.blinkEnabled);
}

TEST(MainLoop, MouseMovesTheCursorAndKeysMoveTheMouse) {
  Harness e;
  e.Start({"/Q"});
  e.host.MouseAt(20, 10).WaitRetraces(2).Extended(kScanRight);
  e.RunLoop();
  EXPECT_EQ(e.ctx.state.cursorColumn, 21);
  EXPECT_EQ(e.ctx.state.cursorRow, 10);
  EXPECT_EQ(e.pc.mouse.x, 21 * 8);
}

TEST(MainLoop, TheWheelScrollsTheViewThreeRowsANotchWithinThePage) {
  struct Case {
    int topRow, steps, wantTop;
  };
  for (const Case c : {Case{1, 2, 7}, Case{20, -3, 11}, Case{4, -2, 1}, Case{370, 5, 378}}) {
    Harness e;
    e.Start({"/Q"});
    e.ctx.state.topRow = uint16_t(c.topRow);
    e.host.MouseAt(30, 12).WaitRetraces(2).Wheel(c.steps).WaitRetraces(2).Type("w");
    e.RunLoop();
    EXPECT_EQ(e.ctx.state.topRow, c.wantTop) << c.topRow << " by " << c.steps;
    EXPECT_EQ(e.ctx.page->At(30, c.wantTop + 11).character, 'w') << "typed under the pointer";
  }
  Editor noMouse;  // "/M": no wheel either
  noMouse.host.Wheel(2).WaitRetraces(2);
  noMouse.RunLoop();
  EXPECT_EQ(noMouse.ctx.state.topRow, 1);
}

// The pointer resting on the top row or the status row scrolls a row a frame, for as long as
// it rests there, until the page's first or last row is in view.
TEST(MainLoop, APointerRestingAtTheTopOrBottomKeepsScrolling) {
  struct Case {
    int topRow, pointerRow, frames, wantTop;
  };
  for (const Case c : {Case{100, 0, 30, 70}, Case{20, 0, 60, 1}, Case{100, 24, 30, 130},
                       Case{340, 24, 60, 378}}) {
    Harness e;
    e.Start({"/Q"});
    e.ctx.state.topRow = uint16_t(c.topRow);
    e.host.MouseAt(5, c.pointerRow).WaitRetraces(c.frames).MouseAt(5, 12);
    e.RunLoop();
    EXPECT_NEAR(e.ctx.state.topRow, c.wantTop, 2) << c.topRow << " with the pointer on row "
                                                  << c.pointerRow;
    if (c.wantTop == 1 || c.wantTop == 378) {
      EXPECT_EQ(e.ctx.state.topRow, c.wantTop) << "stops at the page's end";
    }
  }
}

// A pointer anywhere on the top row pushes as one on the status row does, not only on the
// row's first driver unit: a window spreads a cell's eight units over its pixels.
TEST(MainLoop, APointerInTheMiddleOfTheTopRowKeepsScrolling) {
  Harness e;
  e.Start({"/Q"});
  e.ctx.state.topRow = 100;
  e.host.MouseUnits(40, 4).WaitRetraces(30).MouseAt(5, 12);
  e.RunLoop();
  EXPECT_NEAR(e.ctx.state.topRow, 70, 2);
}

// Resting scrolls while the person uses the pointer; a key that moves the view ends it until
// the pointer moves again (or a button is held).
TEST(MainLoop, AKeyThatMovesTheViewStopsAPointerRestingAtTheEdge) {
  for (const int pointerRow : {0, 24}) {
    Harness e;
    e.Start({"/Q"});
    e.ctx.state.topRow = 200;
    e.host.MouseAt(5, pointerRow).WaitRetraces(5).Extended(kScanCtrlHome).WaitRetraces(60);
    e.RunLoop();
    EXPECT_EQ(e.ctx.state.topRow, 1) << "pointer on row " << pointerRow;
    EXPECT_EQ(e.ctx.state.cursorRow, 1) << "pointer on row " << pointerRow;

    e.host.MouseAt(6, 24).WaitRetraces(30).MouseAt(6, 12);  // moved again: scrolls again
    e.RunLoop();
    EXPECT_GE(e.ctx.state.topRow, 20) << "pointer on row " << pointerRow;
  }
}

TEST(MainLoop, AButtonHeldAtTheEdgeKeepsScrollingAfterAKey) {
  Harness e;
  e.Start({"/Q"});
  e.ctx.state.topRow = 100;
  e.pc.mouse.MoveTo(5 * 8, 24 * 8);
  e.pc.mouse.buttons = 1;
  e.pc.mouse.PointerAt(5 * 8, 24 * 8);
  e.pc.mouse.KeyMovedPointer();
  for (int frame = 0; frame < 10; ++frame) e.pc.mouse.Retrace();
  EXPECT_EQ(e.pc.mouse.y, 24 * 8) << "a held button pushes on";
  e.pc.mouse.buttons = 0;
  e.pc.mouse.MoveTo(5 * 8, 12 * 8);
  e.pc.mouse.Retrace();
  EXPECT_EQ(e.pc.mouse.y, 12 * 8) << "released, the key's move stands";
}

TEST(MainLoop, PacedByTheRetraceWhileTheStatusLineShows) {
  Editor e;
  e.host.WaitRetraces(10);
  const auto before = e.pc.Retraces();
  e.RunLoop();
  EXPECT_GE(e.pc.Retraces() - before, 10u);
  EXPECT_LE(e.pc.Retraces() - before, 30u);
}

// With the ruler shown the status line no longer waits for the retrace, so the loop paces
// itself: a second's pause must not count as the 2000 idle passes that dim the colours and
// swallow the next key.
TEST(MainLoop, StillPacedWhileTheRulerShows) {
  Editor e;
  e.host.Extended(kScanAltR).WaitMillis(1000).Type("Q");
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(1, 1).character, 'Q');
  EXPECT_LT(e.ctx.state.idleCount, 200u);
}

}  // namespace
}  // namespace kolbrix
