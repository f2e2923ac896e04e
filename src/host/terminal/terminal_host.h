#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/terminal/input_feed.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/screen_frame.h"
#include "host/terminal/tty_encoder.h"
#include "host/terminal/tty_session.h"
#include "pc/host.h"

namespace kolbrix {

// The PC on the terminal the program runs in (also over SSH): the text screen in colour, keys
// and the mouse from escape sequences. F11 and F12 stand in for Caps Lock and Scroll Lock.
class TerminalHost : public Host {
 public:
  // Nothing, with the reason in error, when there is no terminal to run on.
  static std::unique_ptr<TerminalHost> Create(std::string& error);
  ~TerminalHost() override;

  void Present(const Pc& pc) override;
  void WaitForRetrace(Pc& pc) override;
  void PumpInput(Pc& pc, InputWait wait) override;
  void Sleep(Pc& pc, int milliseconds) override;
  void Tone(int frequency, int milliseconds) override;
  bool RunInterpreter(const std::string& program, const std::string& directory) override;
  int ShowPixels(const PixelImage& image, int top) override;
  void EndPixels() override;
  void SetTitle(const std::string& fileName, bool scrollLock) override;
  void CopyOut(const std::string& text) override;
  bool KeepScreen(const Pc& pc) override;
  void Close() override;

 private:
  explicit TerminalHost(std::unique_ptr<TtySession> session);

  // Throws HostClosed once the person is gone (an ending signal, the terminal closed).
  void CheckClosed();
  [[noreturn]] void CloseFor(int signal);
  // Reads what the terminal has sent; false when it is gone.
  bool ReadInput();
  void FlushLoneEscape(bool force);
  void SyncClock(Pc& pc);
  // Sleeps until the monotonic time, waking early only for a close signal.
  void SleepUntil(int64_t deadlineMicros);
  void RefreshSize();
  // Draws the picture of pixels being shown, if any; answers how many of its pixel rows the
  // terminal shows (0 when there is none).
  int DrawPixels();
  // The rows of the picture a sixel image may take without scrolling the terminal, and its
  // width in pixels; 0 when the terminal draws no sixels or does not tell its pixel size.
  int SixelRows(int& width) const;
  // Waits for the answer to the device attributes query, until so long after it was asked.
  void AwaitDeviceAttributes(int64_t timeoutMicros);
  // The terminal's answers to the host's questions; false for every other event.
  bool TakeAnswer(const TerminalEvent& event);
  // Mouse reports in pixels (mode 1016) where the terminal offers them and the size of its
  // cells is known: the half of a cell the pointer is in reaches the half-block tools. Again
  // after the terminal was given away, and whenever the cells may have changed size.
  void UsePixelReports();
  // Sets the title again after the terminal was given away and taken back.
  void RestoreTitle();
  // The terminal a picture of pixels fills: one that cannot tell its size gets the usual one.
  int PixelColumns() const { return ttyColumns_ == kUnknownSize ? 80 : ttyColumns_; }
  int PixelRows() const { return ttyRows_ == kUnknownSize ? 25 : ttyRows_; }

  // Stands for "as large as needed" when the terminal cannot tell its size.
  static constexpr int kUnknownSize = 1 << 14;

  std::unique_ptr<TtySession> session_;
  TtyEncoder encoder_;
  KeyDecoder decoder_;
  InputFeed feed_;
  FrameInputs inputs_;
  TtyFrame frame_;
  bool drawPending_ = true;  // the terminal must be drawn even if the PC shows the same
  bool closed_ = false;
  // The title sequence the program asked for; empty while the terminal keeps its own.
  std::string titleSequence_;
  bool gone_ = false;  // a write to the terminal failed
  int closeSignal_ = 0;
  int ttyColumns_ = 80, ttyRows_ = 25;
  std::string tooSmallShown_;
  std::string keptLines_;  // the screen the program left, for the terminal's own screen  // the message on the screen now, empty when the picture is
  int64_t pendingEscapeSince_ = -1;
  int64_t nextRetrace_ = 0;  // monotonic microseconds
  int64_t lastClock_ = 0;
  int64_t lastBell_ = -1'000'000;
  const Vga* shownVga_ = nullptr;  // the PC's screen, as last presented
  const PixelImage* pixels_ = nullptr;  // shown in place of the text, until EndPixels
  int pixelTop_ = 0;
  bool sixelShown_ = false;     // the screen holds a sixel picture
  bool attributesKnown_ = false;  // the terminal answered ESC [ c ...
  bool sixel_ = false;          // ... announcing sixel graphics
  int64_t attributesAskedAt_ = 0;
  bool pixelReportsOffered_ = false;  // the terminal knows mode 1016
  ReportPixels answeredCell_;         // the cell size the terminal answered ESC [ 16 t with
  ReportPixels reportPixels_;         // mode 1016 is on, with cells of this size
};

}  // namespace kolbrix
