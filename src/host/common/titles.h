#pragma once
#include <string>
#include <string_view>

namespace kolbrix {

// The titles a host gives its window or terminal: the program's own words, and the name of
// the page's file made safe to show.
inline constexpr char kProgramTitle[] = "Kolbrix";

// "NAME - Kolbrix", or "Kolbrix" without a name; " - Scroll Lock" follows while Scroll Lock
// turns the arrows to the side pane, as the status line has no room to say so. The name (the
// system's, UTF-8) comes with its control characters and stray bytes written as \xNN.
std::string TitleText(std::string_view fileName, bool scrollLock);

}  // namespace kolbrix
