#pragma once
#include <string>
#include <vector>

#include "config/fatal_error_report.h"
#include "pc/pc.h"

namespace kolbrix {

struct ProgramResult {
  int exitCode = 0;
  // The fatal error report, when there was one, for the host to repeat on the real terminal.
  std::vector<std::string> report;
};

// Runs the editor on the given PC from start-up to its end.
ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments);

}  // namespace kolbrix
