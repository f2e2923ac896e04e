#pragma once
#include <string>
#include <vector>

#include "state/context.h"

namespace kolbrix {

// How the program ended: the exit code, and whether a fatal error caused it.
struct ExitStatus {
  int code = 0;
  bool fatal = false;
  std::string file;                   // the file the error came from, if any
  std::vector<std::string> recovery;  // where the pages were saved after it
};

// The text for a run-time error number, with its trailing blank.
std::string ErrorText(int code);

// The exit handler: after a fatal error, text mode 3 with the report on the screen and the exit
// code set to 1; the file involved and the recovery files written are named after the error. Returns the report's lines (none after a normal end) so the host can repeat them
// on the real terminal once it has given the screen back.
std::vector<std::string> FatalErrorReport(Context& ctx, ExitStatus& status);

}  // namespace kolbrix
