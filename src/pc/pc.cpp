#include "pc/pc.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <utility>

namespace kolbrix {

Pc::Pc(Host& host, std::filesystem::path currentDirectory)
    : dos(std::move(currentDirectory)), host_(host) {
  vga.SetMode3();
}

void Pc::WaitRetrace() {
  RunIdleWork();
  host_.Present(*this);
  TakingInput([&] { host_.WaitForRetrace(*this); });
  mouse.Retrace();
}

// What is drawn before a pause is what the pause is for (a message, a step of a fade): the
// host shows it before the time passes, not after.
void Pc::Delay(int milliseconds) {
  if (milliseconds <= 0) return;
  RunIdleWork();
  host_.Present(*this);
  TakingInput([&] { host_.Sleep(*this, milliseconds); });
}

void Pc::Tone(int frequency, int milliseconds) {
  tones_.push_back({frequency, milliseconds});
  if (tones_.size() > 256) tones_.erase(tones_.begin(), tones_.begin() + 128);
  host_.Tone(frequency, milliseconds);
}

bool Pc::KeyAvailable() {
  if (keyboard.typeAhead.empty()) PollInput();
  return !keyboard.typeAhead.empty();
}

void Pc::EndHere(const HostClosed& closed) {
  // Taken out first: a failure on the way out must not come back here.
  if (auto end = std::exchange(endHere_, nullptr)) end(closed);
  std::_Exit(128 + (closed.signal != 0 ? closed.signal : SIGHUP));
}

void Pc::RunIdleWork() {
  if (!idleWork_ || inIdleWork_ || nowMicros_ < idleNext_) return;
  inIdleWork_ = true;
  idleNext_ = nowMicros_ + idleEvery_;
  try {
    idleWork_();
  } catch (...) {
    inIdleWork_ = false;
    throw;
  }
  inIdleWork_ = false;
}

InputWait Pc::KeyWait() const {
  if (!idleWork_ || inIdleWork_) return {InputWait::kForever};
  return {std::max<int64_t>(idleNext_ - nowMicros_, 1)};
}

KeyPair Pc::TakeKey() {
  while (keyboard.typeAhead.empty()) {
    RunIdleWork();
    host_.Present(*this);
    TakingInput([&] { host_.PumpInput(*this, KeyWait()); });
  }
  const KeyPair key = keyboard.typeAhead.front();
  keyboard.typeAhead.pop_front();
  return key;
}

}  // namespace kolbrix
