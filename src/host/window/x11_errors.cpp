#include "host/window/x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <unistd.h>

namespace kolbrix {

namespace {

// Xlib calls the handlers with no way to reach the host.
std::atomic<bool> lost{false};
void (*onConnectionLost)(void*) = nullptr;
void* connectionLostData = nullptr;

int OnXError(Display*, XErrorEvent*) {
  lost = true;
  return 0;
}

// Returning would let Xlib end the process: the host's end is called instead, and should it
// come back, the process ends here as after a hangup.
[[noreturn]] int OnXIOError(Display*) {
  lost = true;
  if (auto end = std::exchange(onConnectionLost, nullptr)) end(connectionLostData);
  static const char kLine[] = "kolbrix: the display was lost\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  std::_Exit(128 + SIGHUP);
}

}  // namespace

void CatchX11Errors(void (*displayLost)(void* data), void* data) {
  onConnectionLost = displayLost;
  connectionLostData = data;
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXIOError);
}

bool DisplayLost() { return lost; }

}  // namespace kolbrix
