#include "host/terminal/clipboard_sequence.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(ClipboardSequence, TheTextInBase64BetweenOsc52AndSt) {
  const struct {
    std::string text, base64;
  } cases[] = {
      {"", ""},           {"a", "YQ=="},
      {"ab", "YWI="},     {"abc", "YWJj"},
      {"\xE2\x96\x88", "4paI"},  // a full block's UTF-8
      {"a\nb\x1B", "YQpiGw=="},  // line breaks and escapes travel inside the base64
      {std::string("\xFF\x00\x10", 3), "/wAQ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClipboardSequence(c.text), "\x1B]52;c;" + c.base64 + "\x1B\\") << c.text;
}

}  // namespace
}  // namespace kolbrix
