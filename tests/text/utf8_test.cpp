#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kolbrix {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLengthAtItsBounds) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  const Case cases[] = {
      {U'\0', std::string(1, '\0')}, {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},            {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},       {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out = "<";
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "<" + c.bytes) << std::hex << uint32_t(c.codePoint);
    EXPECT_EQ(Utf8Length(c.codePoint), int(c.bytes.size()));
    const Utf8Character decoded = DecodeUtf8(c.bytes + "z");
    EXPECT_EQ(decoded.status, Utf8Character::kComplete);
    EXPECT_EQ(decoded.codePoint, c.codePoint);
    EXPECT_EQ(decoded.length, c.bytes.size());
  }
}

TEST(Utf8, MalformedAndUnfinishedSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    Utf8Character::Status status;
    std::size_t length;
  };
  const Case cases[] = {
      {"nothing", "", Utf8Character::kIncomplete, 0},
      {"stray continuation byte", "\x80" "a", Utf8Character::kMalformed, 1},
      {"byte that cannot lead", "\xF8\x80\x80\x80\x80", Utf8Character::kMalformed, 1},
      {"FF", "\xFF", Utf8Character::kMalformed, 1},
      {"two-byte lead before ASCII", "\xC3|", Utf8Character::kMalformed, 1},
      {"three bytes broken by a lead", "\xE2\x96\xC3\xA9", Utf8Character::kMalformed, 2},
      {"two of three bytes", "\xE2\x96", Utf8Character::kIncomplete, 0},
      {"one of four bytes", "\xF0", Utf8Character::kIncomplete, 0},
  };
  for (const Case& c : cases) {
    const Utf8Character decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded.status, c.status) << c.what;
    EXPECT_EQ(decoded.length, c.length) << c.what;
  }
}

}  // namespace
}  // namespace kolbrix
