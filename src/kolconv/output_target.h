#pragma once
#include <string>

namespace kolbrix::kolconv {

// Why kolconv must not replace the file at `path`, or empty when it may. An output goes to a
// new file renamed over the old one, which the folder allows even where the file itself is
// write-protected or another user's: so the file's own permission bits for the caller decide
// (root included, whom access() lets do anything), and the folder must take a new file.
// `force` replaces a write-protected file of the caller's own, for root as for anyone.
std::string RefusedTarget(const std::string& path, bool force);

}  // namespace kolbrix::kolconv
