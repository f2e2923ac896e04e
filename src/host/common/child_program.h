#pragma once
#include <functional>
#include <string>

namespace kolbrix {

// Whether standard input is a terminal with this process in its foreground, so that a program
// run there can read from it.
bool InTerminalForeground();

// Runs program (found on PATH, no shell in between, no arguments) in directory on the terminal
// as it is now, and waits for it to end. Meanwhile whileWaiting, when given, is called again and
// again; it sets the pace, waiting up to about a tenth of a second for something to do. Ctrl-C
// and Ctrl-\ there reach the child, not this process. False, with nothing run, when the program
// cannot be started.
bool RunChildProgram(const std::string& program, const std::string& directory,
                     const std::function<void()>& whileWaiting = {});

}  // namespace kolbrix
