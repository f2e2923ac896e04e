#pragma once
#include <string>

namespace kolbrix {

// Runs program (found on PATH, no shell in between, no arguments) in directory on the terminal
// as it is now, and waits for it to end. Ctrl-C and Ctrl-\ there reach the child, not this
// process. False, with nothing run, when the program cannot be started.
bool RunChildProgram(const std::string& program, const std::string& directory);

}  // namespace kolbrix
