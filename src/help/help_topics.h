#pragma once
#include <array>
#include <string_view>

namespace kolbrix {

// The help's pages: page 1 is the front-page picture, pages 2..26 are topics.
inline constexpr int kHelpPageCount = 26;
inline constexpr int kHelpLineCount = 9;
inline constexpr int kHelpLineLength = 71;

struct HelpTopic {
  std::string_view title;
  // Unpadded; each at most kHelpLineLength characters, an empty one is a blank line.
  std::array<std::string_view, kHelpLineCount> lines;
};

// The line of the help's own page that names the manual: it is filled in when the page is
// shown, with the manual's place as found then.
inline constexpr int kManualPage = 8;
inline constexpr int kManualLine = 3;

// The topic of page 2..24 (any other page gives page 2's).
const HelpTopic& HelpTopicOf(int page);

}  // namespace kolbrix
