#include "host/headless/headless_host.h"

#include <algorithm>

#include "pc/pc.h"
#include "pc/scan_codes.h"

namespace kolbrix {

namespace {
// After the script is used up, a program that only polls (the main loop never waits for a key)
// gets this much virtual time before the run ends.
constexpr int64_t kGraceMicros = 200'000;
}  // namespace

HeadlessHost& HeadlessHost::Type(const std::string& text) {
  for (unsigned char c : text) Char(c);
  return *this;
}
HeadlessHost& HeadlessHost::Char(uint8_t character) { return Press({character, 0}); }
HeadlessHost& HeadlessHost::Extended(uint8_t scan) { return Press({0, scan}); }
HeadlessHost& HeadlessHost::Press(KeyPair key) {
  script_.push_back(Key{key});
  return *this;
}
HeadlessHost& HeadlessHost::Together(std::vector<KeyPair> keys) {
  script_.push_back(Burst{std::move(keys)});
  return *this;
}
HeadlessHost& HeadlessHost::Paste(std::string text, int standIns) {
  script_.push_back(Pasted{std::move(text), standIns});
  return *this;
}
HeadlessHost& HeadlessHost::DropFile(std::string path) {
  script_.push_back(Dropped{std::move(path)});
  return *this;
}
HeadlessHost& HeadlessHost::MouseAt(int column, int row, uint8_t buttons) {
  return MouseUnits(column * 8, row * 8, buttons);
}
HeadlessHost& HeadlessHost::MouseUnits(int x, int y, uint8_t buttons) {
  script_.push_back(Mouse{x, y, buttons});
  return *this;
}
HeadlessHost& HeadlessHost::WaitRetraces(int count) {
  script_.push_back(Wait{count * Pc::kRetraceMicros});
  return *this;
}
HeadlessHost& HeadlessHost::WaitMillis(int milliseconds) {
  script_.push_back(Wait{int64_t(milliseconds) * 1000});
  return *this;
}
HeadlessHost& HeadlessHost::Wheel(int steps) {
  script_.push_back(WheelTurn{steps});
  return *this;
}
HeadlessHost& HeadlessHost::InsertKey() { return Extended(kScanInsert); }
HeadlessHost& HeadlessHost::ToggleScroll() { return Extended(kScanScrollLock); }
HeadlessHost& HeadlessHost::HoldShift(bool held) {
  script_.push_back(ShiftKey{held});
  return *this;
}

void HeadlessHost::Deliver(Pc& pc) {
  if (!script_.empty()) exhaustedSince_ = -1;  // more was scripted since it last ran out
  while (!script_.empty()) {
    Event& event = script_.front();
    if (auto* wait = std::get_if<Wait>(&event)) {
      if (waitEndsAt_ < 0) waitEndsAt_ = pc.NowMicros() + wait->micros;
      if (pc.NowMicros() < waitEndsAt_) return;
      waitEndsAt_ = -1;
    } else if (auto* key = std::get_if<Key>(&event)) {
      if (!keyboardAsked_ || !pc.keyboard.typeAhead.empty() || !burst_.Empty()) return;
      pc.keyboard.Push(key->key);
    } else if (auto* burst = std::get_if<Burst>(&event)) {
      if (!keyboardAsked_ || !pc.keyboard.typeAhead.empty() || !burst_.Empty()) return;
      // Handed over one at a time, as the real hosts do, when the program looks for a key.
      for (KeyPair k : burst->keys) burst_.Add(k);
    } else if (auto* paste = std::get_if<Pasted>(&event)) {
      if (!keyboardAsked_ || !pc.keyboard.typeAhead.empty() || !burst_.Empty()) return;
      pc.keyboard.Paste(paste->text, paste->standIns);
    } else if (auto* drop = std::get_if<Dropped>(&event)) {
      if (!keyboardAsked_ || !pc.keyboard.typeAhead.empty() || !burst_.Empty()) return;
      pc.droppedFiles.push_back(std::move(drop->path));
    } else if (auto* mouse = std::get_if<Mouse>(&event)) {
      pc.mouse.PointerAt(mouse->x, mouse->y);
      pc.mouse.buttons = mouse->buttons;
    } else if (auto* shift = std::get_if<ShiftKey>(&event)) {
      pc.keyboard.shiftHeld = shift->held;
    } else if (auto* turn = std::get_if<WheelTurn>(&event)) {
      // A person's pace, as for keys: nothing follows a turn before the program took it.
      if (pc.mouse.wheel != 0) return;
      pc.mouse.wheel = turn->steps;
      script_.pop_front();
      return;
    }
    script_.pop_front();
  }
}

// The grace time runs from the first poll for input that finds the script used up, so work that
// only waits for retraces (a fade, a slide) is not cut short.
void HeadlessHost::PassTime(Pc& pc, int64_t micros) {
  pc.AdvanceMicros(micros);
  if (!ScriptDone() || exhaustedSince_ < 0) return;
  if (pc.NowMicros() - exhaustedSince_ > kGraceMicros) throw ScriptExhausted();
}

void HeadlessHost::WaitForRetrace(Pc& pc) {
  pc.CountRetrace();
  PassTime(pc, Pc::kRetraceMicros);
  Deliver(pc);
}

void HeadlessHost::PumpInput(Pc& pc, InputWait wait) {
  keyboardAsked_ = true;
  Deliver(pc);
  burst_.Deliver(pc.keyboard);
  if (ScriptDone() && exhaustedSince_ < 0) exhaustedSince_ = pc.NowMicros();
  if (!wait.Blocks()) return;
  const int64_t until = wait.micros == InputWait::kForever ? -1 : pc.NowMicros() + wait.micros;
  bool passed = false;  // time passed in this call
  while (pc.keyboard.typeAhead.empty()) {
    // A script that ends in a wait: the program looks once more before the run ends.
    if (ScriptDone()) {
      if (passed) return;
      throw ScriptExhausted();
    }
    if (until >= 0 && pc.NowMicros() >= until) return;
    // Only a wait can hold up the script now: let its time pass at once, as far as the program
    // waits.
    int64_t step = waitEndsAt_ > pc.NowMicros() ? waitEndsAt_ - pc.NowMicros() : 0;
    if (until >= 0) step = std::min(step, until - pc.NowMicros());
    pc.AdvanceMicros(step);
    passed = passed || step > 0;
    Deliver(pc);
    burst_.Deliver(pc.keyboard);
  }
}

void HeadlessHost::Present(const Pc& pc) {
  ++presents;
  const Vga& vga = pc.vga;
  presentedText.clear();
  for (int row = 1; row <= vga.rows; ++row)
    for (int column = 1; column <= vga.columns; ++column)
      presentedText.push_back(char(vga.CellAt(column, row).character));
}

bool HeadlessHost::KeepScreen(const Pc& pc) {
  Present(pc);
  keptScreen = presentedText;
  keptAtMicros = pc.NowMicros();
  return keepGoesAway;
}

void HeadlessHost::Sleep(Pc& pc, int milliseconds) {
  presentedAtSleep.push_back(presentedText);
  PassTime(pc, int64_t(milliseconds) * 1000);
  Deliver(pc);
}

bool HeadlessHost::RunInterpreter(const std::string& program, const std::string&) {
  interpreterRuns.push_back(program);
  return true;
}

int HeadlessHost::ShowPixels(const PixelImage& image, int top) {
  pixels = image;
  pixelTops.push_back(top);
  pixelsUp = true;
  return pixelRowsShown;
}

}  // namespace kolbrix
