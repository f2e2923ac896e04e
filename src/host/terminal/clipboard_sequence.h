#pragma once
#include <string>
#include <string_view>

namespace kolbrix {

// OSC 52 for the clipboard ("c"): the text in base64, ended by ST.
std::string ClipboardSequence(std::string_view text);

}  // namespace kolbrix
