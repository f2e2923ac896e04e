#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "host/terminal/key_decoder.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace kolbrix {

// A character cell's size in the pixels of the terminal's pixel mouse reports (mode 1016);
// zero while the reports count cells.
struct ReportPixels {
  int cellWidth = 0, cellHeight = 0;
  bool InUse() const { return cellWidth > 0 && cellHeight > 0; }
};

// Hands decoded input to the PC at a person's pace. A terminal delivers a paste, or keys typed
// during a slow redraw, in one read; the editor takes only the first key of those waiting in
// one pass, so keys go into the BIOS buffer one at a time, each when the last was taken. The
// mouse follows in order, and a change of the buttons is held until the program had a look.
// Pasted text goes to the keyboard's paste queue whole, once the keys before it were taken.
class InputFeed {
 public:
  // The host reads no more from the terminal while this many events wait: the kernel holds the
  // rest, and nothing is lost.
  static constexpr std::size_t kMaxWaiting = 4096;

  void Add(std::vector<TerminalEvent> events);
  bool Full() const { return waiting_.size() >= kMaxWaiting; }
  // Moves what may go now; answers whether anything reached the keyboard or the mouse.
  bool Deliver(Keyboard& keyboard, MouseDriver& mouse);
  bool Empty() const { return waiting_.empty(); }
  void Clear() { waiting_.clear(); }
  // From now on the mouse reports are in pixels of cells of this size (or, with none, cells).
  void ReportsIn(ReportPixels pixels) { pixels_ = pixels; }

 private:
  std::deque<TerminalEvent> waiting_;
  ReportPixels pixels_;
};

// The key as the keyboard BIOS puts it into its buffer. Caps Lock turns letters to the other
// case: the terminal sends them as typed, knowing nothing of the PC's lock.
void PushKey(Keyboard& keyboard, KeyPair key);
// A mouse report in driver units, 8 to a cell: the 1-based cell column c is x = (c - 1) * 8, and
// a pixel report puts the pointer within its cell too. A report of cells cannot tell the half
// of the cell the pointer is in: it is the upper one, and the lower one while Shift or Alt is
// held (which are the Shift key for the keyboard meanwhile, the only way a terminal tells of
// it). Answers whether the buttons changed.
bool ApplyMouse(MouseDriver& mouse, Keyboard& keyboard, const TerminalEvent& report,
                ReportPixels pixels = {});

}  // namespace kolbrix
