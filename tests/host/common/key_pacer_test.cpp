#include "host/common/key_pacer.h"

#include <gtest/gtest.h>

#include <string>

namespace kolbrix {
namespace {

// A paste keeps its place among the keys: after the key typed before it has been taken, and
// whole, before the key typed after it.
TEST(KeyPacer, APasteWaitsForTheKeysBeforeItAndGoesWhole) {
  KeyPacer keys;
  Keyboard keyboard;
  keys.Add({'a', 0x1E});
  keys.AddPaste({"xy\r", 0});
  keys.AddPaste({"?", 1});  // pasted again before the program looked: one paste
  keys.Add({'b', 0x30});
  EXPECT_TRUE(keys.Deliver(keyboard));
  EXPECT_FALSE(keys.Deliver(keyboard)) << "the paste came before 'a' was taken";
  EXPECT_TRUE(keyboard.pasted.empty());
  keyboard.typeAhead.clear();
  EXPECT_TRUE(keys.Deliver(keyboard));
  EXPECT_EQ(std::string(keyboard.pasted.begin(), keyboard.pasted.end()), "xy\r?");
  EXPECT_EQ(keyboard.pastedStandIns, 1);
  EXPECT_TRUE(keys.Deliver(keyboard));
  EXPECT_EQ(keyboard.typeAhead.front(), (KeyPair{'b', 0x30}));
  EXPECT_TRUE(keys.Empty());
}

}  // namespace
}  // namespace kolbrix
