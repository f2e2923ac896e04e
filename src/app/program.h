#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/fatal_error_report.h"
#include "pc/pc.h"
#include "shared_canvas/share_request.h"

namespace kolbrix {

struct ProgramResult {
  int exitCode = 0;
  // For the host to repeat on the real terminal's standard output once it has given the screen
  // back: the fatal error report, the command-line help or a failed start-up check's message.
  std::vector<std::string> report;
  // For standard error: where the pages went when the program ended without the user's say.
  std::vector<std::string> errors;
};

// Ends the process with what the program has to say, when a host ends the program where it
// stands (Pc::EndHere) rather than by throwing HostClosed; it does not return.
using EndProcess = std::function<void(const ProgramResult&)>;

// Runs the editor on the given PC from start-up to its end. When the host goes away (hangup,
// termination) or a fatal error ends the run, the pages that are not blank are saved to
// recovery files first; a host that went away gives exit code 128 + the signal. A host that
// ends the program where it stands has the same saved, and then endProcess ends the process.
// With a request to join or share a canvas, page 1 is shared from the start; a server run from
// here saves its file at every end.
ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments,
                         const EndProcess& endProcess = {}, const ShareRequest& share = {});

}  // namespace kolbrix
