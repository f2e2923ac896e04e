#include "host/common/fault_signals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace kolbrix {

namespace {

constexpr std::array<int, 6> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

std::atomic<void (*)() noexcept> g_save{nullptr};
std::atomic<bool> g_saving{false};

void OnFault(int signal) {
  RunFaultSave();
  // The handler was reset on entry: raising again ends the process the default way.
  raise(signal);
}

}  // namespace

void SetFaultSave(void (*save)() noexcept) { g_save.store(save); }

void RunFaultSave() {
  if (g_saving.exchange(true)) return;
  if (auto save = g_save.load()) save();
}

void CatchFaults() {
  struct sigaction action {};
  action.sa_handler = OnFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

}  // namespace kolbrix
