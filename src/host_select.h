#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pc/host.h"

namespace kolbrix {

// The window when a display is there and SDL starts, otherwise the terminal; "--window" and
// "--terminal" (taken out of the arguments) or KOLBRIX_DISPLAY=window|terminal choose.
std::unique_ptr<Host> SelectHost(std::vector<std::string>& arguments, std::string& error);

// Runs the editor on the host and gives the real screen back; returns the exit code.
int RunOnHost(Host& host, const std::vector<std::string>& arguments);

}  // namespace kolbrix
