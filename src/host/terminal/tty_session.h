#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace kolbrix {

class EndingSignals;

// The controlling terminal while the editor owns it: raw mode, the alternate screen, mouse
// reporting, no auto-wrap. Whatever way the process ends (return, exit, a signal, a crash) the
// terminal is given back as it was. Only one session exists at a time.
class TtySession {
 public:
  // Nothing, with the reason in error, when standard input and output are not a terminal.
  static std::unique_ptr<TtySession> Open(std::string& error);
  ~TtySession();
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  // Gives the terminal back as it was (for a child program, or for good); Enter takes it again.
  void Leave();
  void Enter();

  int InputFd() const;
  // Readable after a signal this session handles arrived: a blocking poll() includes it.
  int WakeFd() const;
  void DrainWake() const;

  // Writes everything; false when the terminal is gone.
  bool Write(std::string_view bytes) const;
  // The terminal's size in cells; false when it cannot be asked.
  bool Size(int& columns, int& rows) const;
  // Its size in pixels, as far as it tells (many terminals leave it 0).
  bool PixelSize(int& width, int& height) const;

  // The ending signal (SIGHUP, SIGTERM, SIGINT, SIGQUIT), once one arrived (0 before).
  int CloseSignal() const;
  // Whether the window changed size, or the process was stopped and continued, since the last
  // call: the screen needs drawing again.
  bool TakeRedrawNeeded();

 private:
  explicit TtySession(std::unique_ptr<EndingSignals> endings);

  std::unique_ptr<EndingSignals> endings_;
};

}  // namespace kolbrix
