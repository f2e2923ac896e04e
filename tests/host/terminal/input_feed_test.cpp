#include "host/terminal/input_feed.h"

#include <gtest/gtest.h>

#include "pc/scan_codes.h"

namespace kolbrix {
namespace {

using Event = TerminalEvent;

struct Feed : ::testing::Test {
  Keyboard keyboard;
  MouseDriver mouse;
  InputFeed feed;

  KeyPair Take() {
    EXPECT_FALSE(keyboard.typeAhead.empty());
    if (keyboard.typeAhead.empty()) return {};
    const KeyPair key = keyboard.typeAhead.front();
    keyboard.typeAhead.pop_front();
    return key;
  }
};

TEST_F(Feed, KeysThatArriveTogetherReachTheBufferOneAtATime) {
  feed.Add({Event::Key('a', kScanA), Event::Key('b', kScanB), Event::Extended(kScanUp)});
  EXPECT_TRUE(feed.Deliver(keyboard, mouse));
  EXPECT_EQ(keyboard.typeAhead.size(), 1u);
  // Not taken yet: nothing more goes in.
  EXPECT_FALSE(feed.Deliver(keyboard, mouse));
  EXPECT_EQ(Take(), (KeyPair{'a', kScanA}));
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(Take(), (KeyPair{'b', kScanB}));
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(Take(), (KeyPair{0, kScanUp}));
  EXPECT_TRUE(feed.Empty());
}

TEST_F(Feed, APasteFollowsTheKeysBeforeItWholeAndTheKeysAfterItMayFollowAtOnce) {
  feed.Add({Event::Key('a', kScanA), Event::Paste({"xy", 0}), Event::Paste({"?", 1}),
            Event::Key('b', kScanB)});
  feed.Deliver(keyboard, mouse);
  EXPECT_TRUE(keyboard.pasted.empty()) << "not before the key typed first was taken";
  EXPECT_EQ(Take(), (KeyPair{'a', kScanA}));
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(std::string(keyboard.pasted.begin(), keyboard.pasted.end()), "xy?");
  EXPECT_EQ(keyboard.pastedStandIns, 1);
  // The editing loop types the paste before it reads this key.
  EXPECT_EQ(Take(), (KeyPair{'b', kScanB}));
  EXPECT_TRUE(feed.Empty());
}

TEST_F(Feed, NothingIsDroppedWhenManyKeysWait) {
  std::vector<Event> keys(InputFeed::kMaxWaiting + 10, Event::Key('k', kScanK));
  keys.push_back(Event::Key('z', kScanZ));
  feed.Add(keys);
  EXPECT_TRUE(feed.Full()) << "the host reads no more from the terminal";
  for (std::size_t i = 0; i < InputFeed::kMaxWaiting + 10; ++i) {
    feed.Deliver(keyboard, mouse);
    Take();
  }
  EXPECT_FALSE(feed.Full());
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(Take(), (KeyPair{'z', kScanZ}));
}

TEST_F(Feed, AHalfReadExtendedKeyHoldsTheNextKeyBack) {
  keyboard.pendingScan = kScanF1;
  feed.Add({Event::Key('a', kScanA)});
  EXPECT_FALSE(feed.Deliver(keyboard, mouse));
  keyboard.pendingScan.reset();
  EXPECT_TRUE(feed.Deliver(keyboard, mouse));
}

TEST_F(Feed, InsertTogglesTheInsertStateAndIsStillAKey) {
  feed.Add({Event::Extended(kScanInsert), Event::Extended(kScanInsert)});
  feed.Deliver(keyboard, mouse);
  EXPECT_TRUE(keyboard.insertOn);
  EXPECT_EQ(Take(), (KeyPair{0, kScanInsert}));
  feed.Deliver(keyboard, mouse);
  EXPECT_FALSE(keyboard.insertOn);
  EXPECT_EQ(Take(), (KeyPair{0, kScanInsert}));
}

TEST_F(Feed, LockKeysToggleAndCapsLockTurnsLettersOver) {
  feed.Add({Event{Event::Kind::kScrollLock, {}}, Event{Event::Kind::kCapsLock, {}},
            Event::Key('a', kScanA)});
  feed.Deliver(keyboard, mouse);
  EXPECT_TRUE(keyboard.scrollOn);
  EXPECT_TRUE(keyboard.capsOn);
  EXPECT_EQ(Take(), (KeyPair{'A', kScanA}));
  feed.Add({Event::Key('B', kScanB), Event::Key('1', kScan1)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(Take(), (KeyPair{'b', kScanB}));
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(Take(), (KeyPair{'1', kScan1}));
}

TEST_F(Feed, MouseReportsInDriverUnitsEightToACell) {
  mouse.Reset(640, 200);
  feed.Add({Event::Mouse(35, 10, 5, false)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.x, 72);
  EXPECT_EQ(mouse.y, 32);
  EXPECT_EQ(mouse.buttons, 0);
  // Beyond the driver's limits the position stops at them.
  feed.Add({Event::Mouse(35, 200, 100, false)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.x, 639);
  EXPECT_EQ(mouse.y, 199);
}

TEST_F(Feed, ShiftOrAltWithACellReportIsTheLowerHalfAndTheShiftKey) {
  mouse.Reset(640, 200);
  struct Case {
    int button;
    int y;
    bool shift;
  };
  // 4 Shift, 8 Alt, 16 Ctrl on a press of the left button at row 5.
  for (const Case c : {Case{0, 32, false}, Case{4, 36, true}, Case{8, 36, true}, Case{16, 32, false},
                       Case{32 + 4, 36, true}}) {
    feed.Add({Event::Mouse(c.button, 10, 5, false)});
    feed.Deliver(keyboard, mouse);
    EXPECT_EQ(mouse.y, c.y) << c.button;
    EXPECT_EQ(mouse.x, 72) << c.button;
    EXPECT_EQ(keyboard.shiftHeld, c.shift) << c.button;
  }
}

TEST_F(Feed, PixelReportsPutThePointerWithinItsCell) {
  mouse.Reset(640, 200);
  feed.ReportsIn({9, 18});  // cells of 9 by 18 pixels
  struct Case {
    int x, y;  // the report's pixels, 1-based
    int unitX, unitY;
  };
  for (const Case c : {Case{1, 1, 0, 0}, Case{9, 18, 7, 7}, Case{10, 19, 8, 8},
                       Case{5 * 9 + 1, 4 * 18 + 10, 40, 36}, Case{5 * 9 + 1, 4 * 18 + 8, 40, 35}}) {
    feed.Add({Event::Mouse(35, c.x, c.y, false)});
    feed.Deliver(keyboard, mouse);
    EXPECT_EQ(mouse.x, c.unitX) << c.x << "," << c.y;
    EXPECT_EQ(mouse.y, c.unitY) << c.x << "," << c.y;
  }
  // Shift is the Shift key still, but no longer moves the pointer.
  feed.Add({Event::Mouse(4, 1, 1, false)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.y, 0);
  EXPECT_TRUE(keyboard.shiftHeld);
}

TEST_F(Feed, EveryButtonChangeIsSeenBeforeTheNext) {
  mouse.Reset(640, 200);
  feed.Add({Event::Mouse(0, 2, 2, false), Event::Mouse(0, 2, 2, true), Event::Mouse(2, 3, 3, false),
            Event::Mouse(34, 4, 3, false), Event::Mouse(35, 5, 3, false)});
  EXPECT_TRUE(feed.Deliver(keyboard, mouse));
  EXPECT_EQ(mouse.buttons, 1);  // left down
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.buttons, 0);
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.buttons, 2);  // right down
  EXPECT_EQ(mouse.x, 16);
  // Motion with the right button held changes no button; motion without buttons ends the press
  // (a release outside the window is never reported).
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.buttons, 0);
  EXPECT_EQ(mouse.x, 32);
  EXPECT_TRUE(feed.Empty());
}

// A held button is the one time a terminal keeps reporting where the pointer is, so only then
// does a pointer against the bottom of the area go on pushing at every retrace.
TEST_F(Feed, APointerRestsAgainstTheEdgeOnlyWhileAButtonIsHeld) {
  mouse.Reset(640, 200);
  mouse.SetVerticalLimits(0, 24 * 8);  // rows 0..24, as the editing area
  const auto pushedBack = [this] {
    mouse.MoveTo(8, 120);  // the program moves the mouse, as the editing loop does
    mouse.Retrace();
    return mouse.y == 24 * 8;
  };
  feed.Add({Event::Mouse(35, 2, 25, false)});  // motion without buttons on the last row
  feed.Deliver(keyboard, mouse);
  EXPECT_FALSE(pushedBack());
  feed.Add({Event::Mouse(1, 2, 25, false)});  // the middle button pressed there
  feed.Deliver(keyboard, mouse);
  EXPECT_TRUE(pushedBack());
  EXPECT_TRUE(pushedBack()) << "at every retrace, not once";
  feed.Add({Event::Mouse(1, 2, 25, true)});
  feed.Deliver(keyboard, mouse);
  EXPECT_FALSE(pushedBack());
}

TEST_F(Feed, TheWheelCountsStepsAndPressesNoButton) {
  mouse.Reset(640, 200);
  feed.Add({Event::Mouse(64, 3, 3, false), Event::Mouse(64, 3, 3, false), Event::Mouse(65, 3, 3, false),
            Event::Mouse(66, 3, 3, false)});
  feed.Deliver(keyboard, mouse);
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.TakeWheel(), -2);  // up, up: one step each, each seen apart
  feed.Deliver(keyboard, mouse);
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.TakeWheel(), 1);  // down; sideways counts nothing
  EXPECT_EQ(mouse.TakeWheel(), 0);
  EXPECT_EQ(mouse.buttons, 0);
  EXPECT_TRUE(feed.Empty());
}

TEST_F(Feed, KeysAndMouseKeepTheirOrder) {
  mouse.Reset(640, 200);
  feed.Add({Event::Key('a', kScanA), Event::Key('b', kScanB), Event::Mouse(0, 9, 9, false)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.buttons, 0);  // the click comes after the keys before it
  Take();
  feed.Deliver(keyboard, mouse);
  Take();
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.buttons, 1);
}

TEST_F(Feed, AFloodOfMotionWhileTheProgramIsBusyKeepsOnlyWhereTheMouseWent) {
  mouse.Reset(640, 200);
  for (int i = 0; i < 10000; ++i) feed.Add({Event::Mouse(35, 1 + i % 70, 3, false)});
  feed.Add({Event::Key('k', kScanK)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.x, ((10000 - 1) % 70) * 8);
  EXPECT_EQ(Take(), (KeyPair{'k', kScanK}));  // nothing after the flood was lost
  EXPECT_TRUE(feed.Empty());
}

TEST_F(Feed, NoDriverNoMouse) {
  mouse.installed = false;
  const int x = mouse.x;
  feed.Add({Event::Mouse(0, 30, 10, false)});
  feed.Deliver(keyboard, mouse);
  EXPECT_EQ(mouse.x, x);
  EXPECT_EQ(mouse.buttons, 0);
}

}  // namespace
}  // namespace kolbrix
