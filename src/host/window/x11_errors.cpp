#include "host/window/x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>

namespace kolbrix {

namespace {

// Xlib calls the handler with no way to reach the host.
std::atomic<bool> lost{false};

int OnXError(Display*, XErrorEvent*) {
  lost = true;
  return 0;
}

}  // namespace

void CatchX11Errors() { XSetErrorHandler(&OnXError); }

bool DisplayLost() { return lost; }

}  // namespace kolbrix
