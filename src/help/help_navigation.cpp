#include "help/help_navigation.h"

#include <array>
#include <utility>

#include "help/help_topics.h"
#include "pc/scan_codes.h"

namespace kolbrix {

namespace {

// ALT key scan code and the page describing its command. ALT-Z and ALT-minus lead to the pages
// of their own commands, as the front page lists them; the drawing tools' keys, which it does
// not list, to the tools' pages.
constexpr std::array<std::pair<uint8_t, int>, 24> kAltPages = {{
    {kScanAltA, 1},  {kScanAltB, 2},  {kScanAltC, 3},  {kScanAltD, 4},  {kScanAltE, 5},
    {kScanAltF, 6},  {kScanAltG, 7},  {kScanAltH, 8},  {kScanAltI, 9},  {kScanAltJ, 10},
    {kScanAltL, 11}, {kScanAltM, 12}, {kScanAltN, 13}, {kScanAltP, 14}, {kScanAltR, 15},
    {kScanAltS, 16}, {kScanAltU, 17}, {kScanAltV, 18}, {kScanAltX, 19}, {kScanAltZ, 20},
    {kScanAltMinus, 21}, {kScanAltT, 23}, {kScanAltW, 23}, {kScanAltQ, 24},
}};

}  // namespace

std::optional<int> HelpPageForKey(KeyCode code, int page) {
  for (const auto& [key, target] : kAltPages)
    if (ExtendedKey(key) == code) return target;
  switch (code) {
    case ExtendedKey(kScanPgUp):
    case ExtendedKey(kScanUp):
    case ExtendedKey(kScanLeft):
      if (page > 1) return page - 1;
      return std::nullopt;
    case ExtendedKey(kScanPgDn):
    case ExtendedKey(kScanDown):
    case ExtendedKey(kScanRight):
      if (page < kHelpPageCount) return page + 1;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace kolbrix
