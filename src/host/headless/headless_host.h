#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "host/common/key_pacer.h"
#include "pc/host.h"
#include "pc/keyboard.h"

namespace kolbrix {

// Thrown when the program wants input after the script is used up: the way a test ends a run.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless script used up") {}
};

// The host for tests: input comes from a script, time is virtual (a retrace or a delay passes
// at once) and nothing is shown. Keys are typed at a person's pace: the next one arrives when
// the program has taken the last.
class HeadlessHost : public Host {
 public:
  struct Key {
    KeyPair key;
  };
  struct Mouse {
    int x, y;  // driver units
    uint8_t buttons;
  };
  struct Wait {
    int64_t micros;
  };
  struct WheelTurn {
    int steps;
  };
  // Keys that arrive together, as from a fast typist or a paste; handed to the program one at a
  // time, as the real hosts hand them.
  struct Burst {
    std::vector<KeyPair> keys;
  };
  // Text pasted at once, in code page 437, with the count of stand-ins the host put in it.
  struct Pasted {
    std::string text;
    int standIns = 0;
  };
  // A file dropped on the screen, by its name.
  struct Dropped {
    std::string path;
  };
  // A Shift key goes down or up.
  struct ShiftKey {
    bool held;
  };
  using Event = std::variant<Key, Burst, Mouse, Wait, WheelTurn, Pasted, Dropped, ShiftKey>;

  // Script building. Text types each character; Extended is a key with character 0.
  HeadlessHost& Type(const std::string& text);
  HeadlessHost& Char(uint8_t character);
  HeadlessHost& Extended(uint8_t scan);
  HeadlessHost& Press(KeyPair key);
  HeadlessHost& Together(std::vector<KeyPair> keys);
  HeadlessHost& Paste(std::string text, int standIns = 0);
  HeadlessHost& DropFile(std::string path);
  // Puts the pointer on a 0-based cell (8 driver units per cell) with the given buttons; it
  // rests there, as a person's hand does, until the next.
  HeadlessHost& MouseAt(int column, int row, uint8_t buttons = 0);
  HeadlessHost& MouseUnits(int x, int y, uint8_t buttons = 0);
  // Turns the mouse wheel: negative steps up, positive down.
  HeadlessHost& Wheel(int steps);
  HeadlessHost& WaitRetraces(int count);
  HeadlessHost& WaitMillis(int milliseconds);
  // The lock keys, which the keyboard toggles when they arrive: Insert is also queued as a key,
  // Scroll Lock is not.
  HeadlessHost& InsertKey();
  HeadlessHost& ToggleScroll();
  // Holds a Shift key down, or lets it go, from here on in the script.
  HeadlessHost& HoldShift(bool held = true);

  bool ScriptDone() const { return script_.empty() && burst_.Empty(); }
  int presents = 0;
  // The characters of the screen as last presented, and as presented when each sleep began.
  std::string presentedText;
  std::vector<std::string> presentedAtSleep;
  std::vector<std::string> interpreterRuns;
  // The pixel pictures shown: the last one, the top row of every showing, and whether it is
  // still up. pixelRowsShown is the height of the screen the pictures are shown on.
  PixelImage pixels;
  std::vector<int> pixelTops;
  bool pixelsUp = false;
  int pixelRowsShown = 400;
  // The screen the program kept for after it (its characters), and the virtual time it did;
  // -1 while it kept none. keepGoesAway answers KeepScreen: the screen goes with the program,
  // as a window's does.
  std::string keptScreen;
  int64_t keptAtMicros = -1;
  bool keepGoesAway = false;
  // The title as last set, and what went to the clipboard, each copy in turn.
  std::string titleName;
  bool scrollLockTitle = false;
  std::vector<std::string> copiedOut;

  // Host
  void Present(const Pc& pc) override;
  void WaitForRetrace(Pc& pc) override;
  void PumpInput(Pc& pc, InputWait wait) override;
  void Sleep(Pc& pc, int milliseconds) override;
  void Tone(int, int) override {}
  bool RunInterpreter(const std::string& program, const std::string& directory) override;
  int ShowPixels(const PixelImage& image, int top) override;
  void EndPixels() override { pixelsUp = false; }
  void SetTitle(const std::string& fileName, bool scrollLock) override {
    titleName = fileName, scrollLockTitle = scrollLock;
  }
  void CopyOut(const std::string& text) override { copiedOut.push_back(text); }
  bool KeepScreen(const Pc& pc) override;
  bool ScreenGoesAway() const override { return keepGoesAway; }
  void Close() override {}

 private:
  // Delivers events up to the first wait that has not yet passed.
  void Deliver(Pc& pc);
  void PassTime(Pc& pc, int64_t micros);

  std::deque<Event> script_;
  KeyPacer burst_;  // the keys of a burst not yet taken
  // Keys wait for the program to look at the keyboard for the first time, as a person waits for
  // the editor to come up: the start-up throws away what is typed before.
  bool keyboardAsked_ = false;
  int64_t waitEndsAt_ = -1;      // virtual time at which the wait at the front is over
  int64_t exhaustedSince_ = -1;  // virtual time at which the script ran out
};

}  // namespace kolbrix
