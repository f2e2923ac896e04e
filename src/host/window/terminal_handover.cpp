#include "host/window/terminal_handover.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kolbrix {

namespace {

// While the child has the terminal, Ctrl-C and Ctrl-\ there are for it, not for the editor.
class SignalsIgnored {
 public:
  SignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~SignalsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  SignalsIgnored(const SignalsIgnored&) = delete;
  SignalsIgnored& operator=(const SignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

}  // namespace

bool StartingTerminalAvailable() {
  return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

bool RunInStartingTerminal(const std::string& program, const std::string& directory,
                           const std::function<void()>& whileWaiting) {
  if (!StartingTerminalAvailable() || program.empty()) return false;
  // Everything the child needs is made before the fork: only exec-safe calls after it.
  const char* path = program.c_str();
  char* const arguments[] = {const_cast<char*>(path), nullptr};
  const char* where = directory.c_str();

  SignalsIgnored ignored;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    if (where[0] != '\0' && chdir(where) != 0) _exit(126);
    execvp(path, arguments);
    _exit(127);
  }
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) break;
    if (whileWaiting) {
      whileWaiting();
    } else {
      usleep(100'000);
    }
  }
  return true;
}

}  // namespace kolbrix
