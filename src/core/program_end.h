#pragma once

namespace kolbrix {

// The program ends only by throwing one of these up to main, which runs the exit handler:
// a normal end with its exit code, or a fatal error with its run-time error number.
struct ProgramExit {
  int code = 0;
};
struct FatalError {
  int code = 0;
};

}  // namespace kolbrix
