#include "core/char_prompt.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace kolbrix {
namespace {

TEST(CharPrompt, SetKeysSwitchAndFunctionKeysChoose) {
  testing::Harness h;
  h.Start();
  h.host.Extended(kScanAltF1 + 1).Extended(kScanF1 + 4);
  EXPECT_EQ(CharPrompt(h.ctx), 0xCD);  // set 2, F5
  EXPECT_EQ(h.ctx.state.charSet, 2);
  h.host.Extended(kScanLeft);
  EXPECT_EQ(CharPrompt(h.ctx), 0);
  h.host.Char(27);
  EXPECT_EQ(CharPrompt(h.ctx), 27);
}

}  // namespace
}  // namespace kolbrix
