#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/long_options.h"
#include "pc/host.h"

namespace kolbrix {

// The window when a display is there and SDL starts, otherwise the terminal; the command line's
// choice or else KOLBRIX_DISPLAY=window|terminal decides.
std::unique_ptr<Host> SelectHost(HostChoice fromOptions, std::string& error);

// Runs the editor on the host and gives the real screen back; returns the exit code. With a
// request to join or share a canvas, page 1 is shared.
int RunOnHost(Host& host, const std::vector<std::string>& arguments, const ShareRequest& share = {});

}  // namespace kolbrix
