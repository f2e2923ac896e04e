#include "host/common/ending_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace kolbrix {

namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

// A handler gets nothing but the signal number, so what it reaches is this one process-wide
// record; only async-signal-safe calls touch it from a handler.
struct CatcherState {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t received = 0;
  void (*beforeDefault)() = nullptr;
  int wake[2] = {-1, -1};
  std::array<struct sigaction, kEndingSignals.size()> previous{};
};
CatcherState g_catcher;

void OnEndingSignal(int signal) {
  if (g_catcher.received) {  // asked twice: stop waiting for the program
    if (g_catcher.beforeDefault) g_catcher.beforeDefault();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    return;
  }
  g_catcher.received = signal;
  EndingSignals::Wake();
}

}  // namespace

std::unique_ptr<EndingSignals> EndingSignals::Catch(void (*beforeDefault)(), std::string& error) {
  if (g_catcher.active) {
    error = "the ending signals are already caught";
    return nullptr;
  }
  if (pipe2(g_catcher.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = "cannot set up the signal handling";
    return nullptr;
  }
  g_catcher.active = 1;
  g_catcher.received = 0;
  g_catcher.beforeDefault = beforeDefault;
  struct sigaction catcher {};
  catcher.sa_handler = OnEndingSignal;
  sigemptyset(&catcher.sa_mask);
  catcher.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &catcher, &g_catcher.previous[i]);
  return std::unique_ptr<EndingSignals>(new EndingSignals());
}

EndingSignals::~EndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &g_catcher.previous[i], nullptr);
  g_catcher.beforeDefault = nullptr;
  close(g_catcher.wake[0]);
  close(g_catcher.wake[1]);
  g_catcher.wake[0] = g_catcher.wake[1] = -1;
  g_catcher.active = 0;
}

int EndingSignals::Received() const { return g_catcher.received; }
int EndingSignals::WakeFd() const { return g_catcher.wake[0]; }

void EndingSignals::DrainWake() const {
  char buffer[64];
  while (read(g_catcher.wake[0], buffer, sizeof buffer) > 0) {
  }
}

void EndingSignals::Wake() {
  const int saved = errno;
  if (g_catcher.wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_catcher.wake[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace kolbrix
