#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"
#include "pc/vga.h"

namespace kolbrix {

struct ToneRecord {
  int frequency = 0;
  int milliseconds = 0;
};

// A small virtual PC: the hardware and DOS services the program talks to, as plain data, with a
// host underneath that shows it and feeds it input. It knows nothing of the editor.
class Pc {
 public:
  static constexpr int64_t kRetraceMicros = 1'000'000 / 70;

  Pc(Host& host, std::filesystem::path currentDirectory);

  Vga vga;
  Keyboard keyboard;
  MouseDriver mouse;
  // Files a person dropped on the screen (a window), by the host system's names for them,
  // oldest first.
  std::deque<std::string> droppedFiles;
  Dos dos;

  // Virtual time, advanced by retraces and delays.
  int64_t NowMicros() const { return nowMicros_; }
  uint64_t Retraces() const { return retraces_; }

  // Shows the display, then returns at the start of the next vertical retrace.
  void WaitRetrace();
  void Delay(int milliseconds);
  void Tone(int frequency, int milliseconds);
  const std::vector<ToneRecord>& Tones() const { return tones_; }

  // Keyboard BIOS: whether a key is waiting (polls the host), and a blocking read.
  bool KeyAvailable();
  KeyPair TakeKey();
  // Lets the host move the mouse and press keys; used by loops that poll.
  void PollInput() {
    TakingInput([&] { host_.PumpInput(*this, InputWait{}); });
  }

  // Work that goes on whatever the program waits in (a key in any dialog, a retrace, a delay):
  // run at least every `everyMicros` of virtual time while it waits, never inside itself.
  // Nothing to run clears it.
  void SetIdleWork(std::function<void()> work, int64_t everyMicros) {
    idleWork_ = std::move(work);
    idleEvery_ = everyMicros;
    idleNext_ = nowMicros_;
  }

  // News from outside the PC for the program (the shared canvas's network thread): a program
  // that waits for a person may stop waiting, as at a key. Nudge may come from any thread.
  void Nudge() { news_.store(true, std::memory_order_release); }
  bool HasNews() const { return news_.load(std::memory_order_acquire); }
  void TakeNews() { news_.store(false, std::memory_order_release); }

  // Runs a command interpreter on the real screen; false when the host has no screen to give.
  bool RunInterpreter(const std::string& program) {
    return host_.RunInterpreter(program, dos.CurrentDirectory().string());
  }

  // A picture of pixels on the real screen in place of the text (see Host::ShowPixels).
  int ShowPixels(const PixelImage& image, int top) { return host_.ShowPixels(image, top); }
  void EndPixels() { host_.EndPixels(); }

  // Tells the host only when it changes: the program says it at every pass of its loop.
  void SetTitle(const std::string& fileName, bool scrollLock) {
    if (fileName == titleName_ && scrollLock == scrollLockTitle_) return;
    titleName_ = fileName, scrollLockTitle_ = scrollLock;
    host_.SetTitle(fileName, scrollLock);
  }
  void CopyOut(const std::string& text) { host_.CopyOut(text); }

  // The screen as it is now stays for after the program (see Host::KeepScreen); true when the
  // program should hold it up a moment, as it goes away with the program.
  bool KeepScreen() { return host_.KeepScreen(*this); }
  bool ScreenGoesAway() const { return host_.ScreenGoesAway(); }

  // For a host that loses the person where it cannot throw HostClosed (inside a library it must
  // not return into): the program ends from here as it would at a HostClosed, and the process
  // with it. Without a program to end, the process ends at once with 128 + the signal.
  [[noreturn]] void EndHere(const HostClosed& closed);
  // Set by the program while it runs: how it ends from where it stands.
  void SetEndHere(std::function<void(const HostClosed&)> end) { endHere_ = std::move(end); }

  // Hosts advance time through these.
  void AdvanceMicros(int64_t micros) { nowMicros_ += micros; }
  void CountRetrace() { ++retraces_; }

 private:
  // Every host call that may bring input: the mouse driver counts the presses it brought.
  template <typename Call>
  void TakingInput(Call call) {
    const uint8_t before = mouse.buttons;
    call();
    mouse.NotePresses(before);
  }

  void RunIdleWork();
  // How long a wait for a key may block before the idle work is due.
  InputWait KeyWait() const;

  Host& host_;
  std::function<void()> idleWork_;
  int64_t idleEvery_ = 0;
  int64_t idleNext_ = 0;
  bool inIdleWork_ = false;
  int64_t nowMicros_ = 0;
  uint64_t retraces_ = 0;
  std::string titleName_;
  bool scrollLockTitle_ = false;
  std::atomic<bool> news_{false};
  std::vector<ToneRecord> tones_;
  std::function<void(const HostClosed&)> endHere_;
};

}  // namespace kolbrix
