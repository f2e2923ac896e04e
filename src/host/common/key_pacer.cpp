#include "host/common/key_pacer.h"

#include <utility>

namespace kolbrix {

bool KeyboardTakesKey(const Keyboard& keyboard) {
  return keyboard.typeAhead.empty() && !keyboard.pendingScan;
}

void KeyPacer::Add(KeyPair key) {
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(key);
}

void KeyPacer::AddPaste(PastedPiece piece) {
  if (piece.text.empty()) return;
  if (!waiting_.empty()) {
    if (auto* last = std::get_if<PastedPiece>(&waiting_.back())) {
      last->text += piece.text;
      last->standIns += piece.standIns;
      return;
    }
  }
  waiting_.push_back(std::move(piece));
}

bool KeyPacer::Deliver(Keyboard& keyboard) {
  if (waiting_.empty() || !KeyboardTakesKey(keyboard)) return false;
  if (const auto* key = std::get_if<KeyPair>(&waiting_.front())) {
    keyboard.Push(*key);  // Insert and the locks toggle in turn
  } else {
    const auto& paste = std::get<PastedPiece>(waiting_.front());
    keyboard.Paste(paste.text, paste.standIns);
  }
  waiting_.pop_front();
  return true;
}

std::vector<KeyPair> KeyPacer::WaitingKeys() const {
  std::vector<KeyPair> keys;
  for (const auto& entry : waiting_)
    if (const auto* key = std::get_if<KeyPair>(&entry)) keys.push_back(*key);
  return keys;
}

}  // namespace kolbrix
