#pragma once

namespace kolbrix {

// The titles a host gives its window or terminal: the program's own words, never a file's.
inline constexpr char kProgramTitle[] = "Kolbrix";
// While Scroll Lock turns the arrows to the side pane: the status line has no room to say so.
inline constexpr char kScrollLockTitle[] = "Kolbrix - Scroll Lock";

}  // namespace kolbrix
