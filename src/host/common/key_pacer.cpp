#include "host/common/key_pacer.h"

namespace kolbrix {

bool KeyboardTakesKey(const Keyboard& keyboard) {
  return keyboard.typeAhead.empty() && !keyboard.pendingScan;
}

void KeyPacer::Add(KeyPair key) {
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(key);
}

bool KeyPacer::Deliver(Keyboard& keyboard) {
  if (waiting_.empty() || !KeyboardTakesKey(keyboard)) return false;
  keyboard.Push(waiting_.front());  // Insert and the locks toggle in turn
  waiting_.pop_front();
  return true;
}

}  // namespace kolbrix
