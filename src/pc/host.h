#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "page/pixel_image.h"

namespace kolbrix {

class Pc;

// Thrown by a host from any of its calls when the person is gone: the terminal hung up, the
// window was closed, or SIGHUP, SIGTERM, SIGINT or SIGQUIT arrived. The program saves what it
// can and ends.
struct HostClosed {
  HostClosed(int endingSignal = 0, std::string why = {})
      : signal(endingSignal), reason(std::move(why)) {}
  int signal;
  std::string reason;  // for the message, when the signal's own words do not fit
};

// How long PumpInput may block while no input comes: not at all, at most so long, or until some
// comes.
struct InputWait {
  static constexpr int64_t kForever = -1;
  int64_t micros = 0;
  bool Blocks() const { return micros != 0; }
};

// What turns the virtual PC into something a person sees and touches. Nothing above the PC
// knows which host runs.
class Host {
 public:
  virtual ~Host() = default;

  // Shows the display as the PC holds it now. Called at every retrace and before input waits.
  virtual void Present(const Pc& pc) = 0;
  // Returns at the start of the next vertical retrace (70 Hz); never spins.
  virtual void WaitForRetrace(Pc& pc) = 0;
  // Moves pending input into the PC's keyboard and mouse; when the wait blocks, waits until some
  // arrives or the wait's time has passed.
  virtual void PumpInput(Pc& pc, InputWait wait) = 0;
  // Lets the given milliseconds pass.
  virtual void Sleep(Pc& pc, int milliseconds) = 0;
  virtual void Tone(int frequency, int milliseconds) = 0;
  // Hands the real screen to a command interpreter and takes it back; returns false when this
  // host has no screen to hand over.
  virtual bool RunInterpreter(const std::string& program, const std::string& directory) = 0;
  // Shows a picture of pixels in place of the text display, its pixel row top at the top of
  // the screen, until EndPixels; Present shows nothing else meanwhile. Returns how many of the
  // picture's pixel rows the screen shows at once (at least 1). The image stays as it is until
  // EndPixels; the host may show it again from there (a resized or uncovered window).
  virtual int ShowPixels(const PixelImage& image, int top) = 0;
  // The text display again, drawn afresh at the next Present.
  virtual void EndPixels() = 0;
  // The title of the window or the terminal: the name of the file the page was last loaded
  // from or saved to (empty while there is none), and whether Scroll Lock is on, as it is while
  // it turns the arrows to the side pane. With neither, the title is the host's usual one.
  virtual void SetTitle(const std::string& fileName, bool scrollLock) = 0;
  // Puts text (UTF-8) on the system clipboard, where the host has one to put it on.
  virtual void CopyOut(const std::string& text) = 0;
  // The program ends normally and leaves the screen as the PC holds it now for after it, as a
  // PC's screen keeps what the last program put there. Answers whether the screen goes away
  // with the program (a window), so that the program holds it up a moment before it ends; a
  // terminal writes it onto its own screen when it is given back, where it stays.
  virtual bool KeepScreen(const Pc& pc) = 0;
  // Whether the screen goes away with the program (a window): what it says as it ends must be
  // held up there for a person to read, as a terminal keeps it anyway.
  virtual bool ScreenGoesAway() const { return false; }
  // Gives the real screen back for good, before the program's last words are printed; no other
  // call follows it.
  virtual void Close() = 0;
};

}  // namespace kolbrix
