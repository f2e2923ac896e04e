#pragma once
#include <functional>
#include <string>

namespace kolbrix {

// Whether this process was started from a terminal and is in its foreground, so that a program
// run there can read from it.
bool StartingTerminalAvailable();

// Runs program in the terminal this process was started from, in directory, and waits for it;
// whileWaiting is called about ten times a second meanwhile. False, with nothing run, when
// there is no such terminal or this process is not in its foreground (the program could not
// read from it).
bool RunInStartingTerminal(const std::string& program, const std::string& directory,
                           const std::function<void()>& whileWaiting);

}  // namespace kolbrix
