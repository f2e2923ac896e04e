#include "text/upper_case.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(UpperCase, OnlyTheAsciiLettersChange) {
  // The neighbours of a..z, and code page 437's c cedilla and a umlaut, stay as they are.
  EXPECT_EQ(UpperCase(std::string("az`{AZ@[09 .\x87\x84")), "AZ`{AZ@[09 .\x87\x84");
  EXPECT_EQ(UpperCase(uint8_t('q')), uint8_t('Q'));
  EXPECT_EQ(UpperCase(uint8_t(0xE1)), uint8_t(0xE1));
  EXPECT_EQ(UpperCase('m'), 'M');
}

}  // namespace
}  // namespace kolbrix
