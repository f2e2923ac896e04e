#pragma once
#include <cstdint>
#include <optional>

#include "state/context.h"

namespace kolbrix {

// A press of the primary button in a dialog, at a 1-based screen cell.
struct Click {
  int column = 0;
  int row = 0;
  // A second press on the same cell soon after the first: a double click.
  bool twice = false;
};

// Two presses this close, in the program's own time, are one double click, as a desktop takes
// them by default.
inline constexpr int64_t kDoubleClickMicros = 500'000;

// The presses of the primary button while a dialog is up. While it lives the pointer may go
// anywhere on the screen (the editing area keeps column 0 from it); the area the pointer had
// comes back when it goes. Without a mouse nothing is ever pressed.
class Clicks {
 public:
  explicit Clicks(Context& ctx);
  ~Clicks();
  Clicks(const Clicks&) = delete;
  Clicks& operator=(const Clicks&) = delete;

  // The press since the last look, if the button went down meanwhile (the driver counts the
  // presses, so none is lost between looks). A button already held when the dialog came up
  // (the click that opened it) counts only when it is pressed again.
  std::optional<Click> Take();
  // Waits for a key or a press: the press, or nothing once a key waits to be read.
  std::optional<Click> WaitKeyOrClick();
  // Waits until the button is up, so that what follows a dialog closed by a click does not take
  // the same press again (the editing loop would start a block with it).
  void WaitReleased();

 private:
  Context& ctx_;
  int64_t lastPressAt_ = -1;
  int lastColumn_ = 0, lastRow_ = 0;
  int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

}  // namespace kolbrix
