#include "host/terminal/tty_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "host/common/ending_signals.h"
#include "host/common/fault_signals.h"

namespace kolbrix {

namespace {

// Alternate screen, no auto-wrap (the last cell of the screen must not scroll it), cursor hidden
// until a frame places it, mouse reports of every motion in SGR form, pastes bracketed (so that
// pasted text is told from typed keys), and the window title saved to be given back. The host
// turns the pixel form of the reports on (1016) once the terminal says it has it; the way out
// turns it off with the rest.
constexpr std::string_view kEnterSequence =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1003h\x1b[?1006h\x1b[?2004h\x1b[22;0t";
constexpr std::string_view kLeaveSequence =
    "\x1b[23;0t\x1b[?2004l\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h"
    "\x1b[?1049l";

constexpr std::array<int, 6> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// The state the signal handlers reach. A handler gets nothing but the signal number, so this one
// record is process-wide; only async-signal-safe calls touch it from a handler.
struct SessionState {
  termios saved{};
  termios raw{};
  volatile sig_atomic_t open = 0;
  volatile sig_atomic_t entered = 0;
  volatile sig_atomic_t redraw = 0;
  bool exitHookInstalled = false;
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::array<Saved, 9> previous{};
  std::size_t previousCount = 0;
};
SessionState g_session;

// Writes all of the bytes, waiting for a slow terminal. With giveUpWhenStalled, a terminal that
// takes no byte for a second ends the write (the restore paths must not hang); otherwise it
// keeps trying in steps of 100 ms. Async-signal-safe: write and poll only.
bool WriteAll(std::string_view bytes, bool giveUpWhenStalled) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, giveUpWhenStalled ? 1000 : 100) <= 0 && giveUpWhenStalled) return false;
    } else {
      return false;
    }
  }
  return true;
}

void WriteRaw(std::string_view bytes) { WriteAll(bytes, /*giveUpWhenStalled=*/true); }

// Both are async-signal-safe: write, tcsetattr.
void LeaveNow() {
  if (!g_session.entered) return;
  g_session.entered = 0;
  WriteRaw(kLeaveSequence);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g_session.saved);
}

void EnterNow() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g_session.raw);
  WriteRaw(kEnterSequence);
  g_session.entered = 1;
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void OnFatalSignal(int signal) {
  LeaveNow();
  RunFaultSave();
  // The handler was reset on entry: raising again ends the process the default way.
  raise(signal);
}

void OnResize(int) {
  g_session.redraw = 1;
  EndingSignals::Wake();
}

void OnStop(int);

void OnContinue(int) {
  if (g_session.entered) EnterNow();
  g_session.redraw = 1;
  EndingSignals::Wake();
}

void OnStop(int) {
  const int saved = errno;
  const bool wasEntered = g_session.entered;
  LeaveNow();
  Install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued.
  Install(SIGTSTP, OnStop, SA_RESTART);
  if (wasEntered) EnterNow();
  g_session.redraw = 1;
  EndingSignals::Wake();
  errno = saved;
}

void LeaveAtExit() { LeaveNow(); }

void SaveAndInstall(int signal, void (*handler)(int), int flags) {
  auto& slot = g_session.previous[g_session.previousCount++];
  slot.signal = signal;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, &slot.action);
}

}  // namespace

std::unique_ptr<TtySession> TtySession::Open(std::string& error) {
  if (g_session.open) {
    error = "the terminal is already in use";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal (or use --window)";
    return nullptr;
  }
  // A terminal that says it knows no escape sequences (an editor's shell buffer, a line
  // printer) would show every one of the full screen's as text.
  if (const char* term = std::getenv("TERM"); term && std::string_view(term) == "dumb") {
    error = "this terminal (TERM=dumb) cannot show a full-screen program; run Kolbrix in one "
            "that can (or use --window)";
    return nullptr;
  }
  if (tcgetattr(STDIN_FILENO, &g_session.saved) != 0) {
    error = "cannot read the terminal's settings";
    return nullptr;
  }
  termios raw = g_session.saved;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~tcflag_t(OPOST);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_session.raw = raw;
  // A second ending signal stops waiting for the program: the terminal comes back first.
  auto endings = EndingSignals::Catch(LeaveNow, error);
  if (!endings) return nullptr;
  g_session.open = 1;
  g_session.redraw = 0;
  if (!g_session.exitHookInstalled) {
    std::atexit(LeaveAtExit);
    g_session.exitHookInstalled = true;
  }
  g_session.previousCount = 0;
  for (int signal : kFatalSignals) SaveAndInstall(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  SaveAndInstall(SIGWINCH, OnResize, SA_RESTART);
  SaveAndInstall(SIGTSTP, OnStop, SA_RESTART);
  SaveAndInstall(SIGCONT, OnContinue, SA_RESTART);
  EnterNow();
  return std::unique_ptr<TtySession>(new TtySession(std::move(endings)));
}

TtySession::TtySession(std::unique_ptr<EndingSignals> endings) : endings_(std::move(endings)) {}

TtySession::~TtySession() {
  LeaveNow();
  for (std::size_t i = 0; i < g_session.previousCount; ++i)
    sigaction(g_session.previous[i].signal, &g_session.previous[i].action, nullptr);
  g_session.previousCount = 0;
  g_session.open = 0;
}

void TtySession::Leave() { LeaveNow(); }
void TtySession::Enter() {
  if (!g_session.entered) EnterNow();
}

int TtySession::InputFd() const { return STDIN_FILENO; }
int TtySession::WakeFd() const { return endings_->WakeFd(); }
void TtySession::DrainWake() const { endings_->DrainWake(); }

bool TtySession::Write(std::string_view bytes) const {
  return WriteAll(bytes, /*giveUpWhenStalled=*/false);
}

bool TtySession::Size(int& columns, int& rows) const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return false;
  columns = size.ws_col, rows = size.ws_row;
  return true;
}

bool TtySession::PixelSize(int& width, int& height) const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_xpixel == 0 || size.ws_ypixel == 0)
    return false;
  width = size.ws_xpixel, height = size.ws_ypixel;
  return true;
}

int TtySession::CloseSignal() const { return endings_->Received(); }

bool TtySession::TakeRedrawNeeded() {
  if (!g_session.redraw) return false;
  g_session.redraw = 0;
  return true;
}

}  // namespace kolbrix
