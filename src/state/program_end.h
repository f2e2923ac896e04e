#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kolbrix {

// The program ends only by throwing one of these up to main, which runs the exit handler:
// a normal end with its exit code, or a fatal error with its run-time error number.
struct ProgramExit {
  explicit ProgramExit(int exitCode = 0, std::vector<std::string> consoleLines = {})
      : code(exitCode), lines(std::move(consoleLines)) {}

  int code = 0;
  // What the program last wrote to the console before ending (the command-line help, a failed
  // start-up check), for the host to repeat on the real terminal once it has given it back.
  std::vector<std::string> lines;
};
struct FatalError {
  int code = 0;
  std::string file;  // the file involved, when there is one
};

}  // namespace kolbrix
