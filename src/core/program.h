#pragma once
#include <string>
#include <vector>

#include "core/fatal_error_report.h"
#include "pc/pc.h"

namespace kolbrix {

struct ProgramResult {
  int exitCode = 0;
  // For the host to repeat on the real terminal's standard output once it has given the screen
  // back: the fatal error report, the command-line help or a failed start-up check's message.
  std::vector<std::string> report;
  // For standard error: where the pages went when the program ended without the user's say.
  std::vector<std::string> errors;
};

// Runs the editor on the given PC from start-up to its end. When the host goes away (hangup,
// termination) or a fatal error ends the run, the pages that are not blank are saved to
// recovery files first; a host that went away gives exit code 128 + the signal.
ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments);

}  // namespace kolbrix
