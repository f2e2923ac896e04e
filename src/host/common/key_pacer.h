#pragma once
#include <cstddef>
#include <deque>
#include <variant>
#include <vector>

#include "host/common/paste_text.h"
#include "pc/keyboard.h"

namespace kolbrix {

// The editor reads one key per pass of its loop and throws away the rest of the keyboard's
// buffer, as a program for a person at a PC keyboard may. A host gets keys in bursts (a fast
// typist, xdotool, keys typed during a slow redraw), so it hands them over one at a time: the
// next key goes into the buffer once the program has taken the last, and none is lost.

// Whether the keyboard is ready for the next key: its buffer is empty and no extended key is
// half read.
bool KeyboardTakesKey(const Keyboard& keyboard);

// The keys a host has received and the program has not yet been given, and pasted text among
// them: a paste goes to the keyboard's paste queue whole, once the keys before it were taken.
class KeyPacer {
 public:
  // Far more than anyone types ahead; beyond it keys are dropped, as a full buffer drops them.
  static constexpr std::size_t kMaxWaiting = 4096;

  void Add(KeyPair key);
  void AddPaste(PastedPiece piece);
  // Gives the next key or paste when the keyboard takes one; answers whether it did.
  bool Deliver(Keyboard& keyboard);
  bool Empty() const { return waiting_.empty(); }
  void Clear() { waiting_.clear(); }
  // The keys waiting, without the pastes.
  std::vector<KeyPair> WaitingKeys() const;

 private:
  std::deque<std::variant<KeyPair, PastedPiece>> waiting_;
};

}  // namespace kolbrix
