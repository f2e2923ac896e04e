#include "help/help_navigation.h"

#include <array>
#include <utility>

#include "help/help_topics.h"

namespace kolbrix {

namespace {

// ALT key scan code and the page describing its command. ALT-Z and ALT-minus lead to the pages
// of their own commands, as the front page lists them.
constexpr std::array<std::pair<uint8_t, int>, 21> kAltPages = {{
    {0x1E, 1},  {0x30, 2},  {0x2E, 3},  {0x20, 4},  {0x12, 5},  {0x21, 6},  {0x22, 7},
    {0x23, 8},  {0x17, 9},  {0x24, 10}, {0x26, 11}, {0x32, 12}, {0x31, 13}, {0x19, 14},
    {0x13, 15}, {0x1F, 16}, {0x16, 17}, {0x2F, 18}, {0x2D, 19}, {0x2C, 20}, {0x82, 21},
}};

}  // namespace

std::optional<int> HelpPageForKey(uint8_t code, int page) {
  for (const auto& [key, target] : kAltPages)
    if (key == code) return target;
  switch (code) {
    case 0x49:
    case 0x48:
    case 0x4B:
      if (page > 1) return page - 1;
      return std::nullopt;
    case 0x51:
    case 0x50:
    case 0x4D:
      if (page < kHelpPageCount) return page + 1;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace kolbrix
