#include "page/sauce_defaults.h"

#include <algorithm>
#include <cstring>

namespace kolbrix {

namespace {

constexpr char kMark[] = "SAUCE";
constexpr std::size_t kMarkLength = 5;
constexpr std::size_t kTitleAt = kMarkLength, kTitleLength = 35;
constexpr std::size_t kAuthorAt = kTitleAt + kTitleLength, kAuthorLength = 20;
constexpr std::size_t kGroupAt = kAuthorAt + kAuthorLength, kGroupLength = 20;
constexpr std::size_t kEnd = kGroupAt + kGroupLength;
static_assert(kEnd <= std::size_t(kRowBytes));

std::string Field(const uint8_t* row, std::size_t at, std::size_t length) {
  const uint8_t* begin = row + at;
  const uint8_t* end = std::find(begin, begin + length, uint8_t(0));
  return std::string(begin, end);
}

void PutField(uint8_t* row, std::size_t at, std::size_t length, const std::string& text) {
  std::memset(row + at, 0, length);
  std::memcpy(row + at, text.data(), std::min(text.size(), length));
}

}  // namespace

SauceDefaults ReadSauceDefaults(const PageBuffer& page) {
  const uint8_t* row = page.Bytes();
  if (std::memcmp(row, kMark, kMarkLength) != 0) return {};
  return {Field(row, kTitleAt, kTitleLength), Field(row, kAuthorAt, kAuthorLength),
          Field(row, kGroupAt, kGroupLength)};
}

void WriteSauceDefaults(PageBuffer& page, const SauceDefaults& defaults) {
  uint8_t* row = page.Bytes();
  std::memcpy(row, kMark, kMarkLength);
  PutField(row, kTitleAt, kTitleLength, defaults.title);
  PutField(row, kAuthorAt, kAuthorLength, defaults.author);
  PutField(row, kGroupAt, kGroupLength, defaults.group);
}

}  // namespace kolbrix
