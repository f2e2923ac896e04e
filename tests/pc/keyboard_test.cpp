#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/scan_codes.h"

namespace kolbrix {
namespace {

std::vector<KeyPair> Queue(const Keyboard& keyboard) {
  return {keyboard.typeAhead.begin(), keyboard.typeAhead.end()};
}

TEST(Keyboard, LockKeysToggleTheirStatesAndOnlyInsertIsQueued) {
  Keyboard keyboard;
  keyboard.Push({0, kScanInsert});
  keyboard.Push({0, kScanCapsLock});
  keyboard.Push({0, kScanScrollLock});
  keyboard.Push({0, kScanScrollLock});
  keyboard.Push({0, kScanCtrlInsert});  // another key, no toggle
  keyboard.Push({'0', kScanInsert});    // keypad 0 with Num Lock: a digit, not Insert
  EXPECT_TRUE(keyboard.insertOn);
  EXPECT_TRUE(keyboard.capsOn);
  EXPECT_FALSE(keyboard.scrollOn);
  EXPECT_EQ(Queue(keyboard),
            (std::vector<KeyPair>{{0, kScanInsert}, {0, kScanCtrlInsert}, {'0', kScanInsert}}));
}

TEST(Keyboard, AFullBufferDropsTheKeyButNotItsToggle) {
  Keyboard keyboard;
  for (std::size_t i = 0; i < Keyboard::kTypeAheadSize; ++i) keyboard.Push({'a', kScanA});
  keyboard.Push({0, kScanInsert});
  keyboard.Push({0, kScanCapsLock});
  EXPECT_EQ(keyboard.typeAhead.size(), Keyboard::kTypeAheadSize);
  EXPECT_EQ(keyboard.typeAhead.back(), (KeyPair{'a', kScanA}));
  EXPECT_TRUE(keyboard.insertOn);
  EXPECT_TRUE(keyboard.capsOn);
}

}  // namespace
}  // namespace kolbrix
