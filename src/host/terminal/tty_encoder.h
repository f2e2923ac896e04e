#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/screen_frame.h"

namespace kolbrix {

enum class ColourDepth : uint8_t { kTrueColour, k256 };

// The depth the terminal announces: 24-bit when COLORTERM says truecolor or 24bit.
ColourDepth DepthFromColorTerm(const char* colorTerm);
// The nearest of the 240 fixed colours of a 256-colour terminal (16..255; the first 16 follow
// the terminal's theme and are left alone).
int NearestXterm256(Rgb colour);

// Writes frames to a terminal as escape sequences, keeping a shadow of what the terminal shows
// so that only changed cells go out and nothing at all when nothing changed. Expects the
// terminal in the state the host sets up: alternate screen, no auto-wrap, cursor hidden.
class TtyEncoder {
 public:
  explicit TtyEncoder(ColourDepth depth) : depth_(depth) {}

  // The bytes that bring the terminal from what it shows to frame; empty when they agree.
  std::string Update(const TtyFrame& frame);
  // The terminal shows something unknown (a resize, a child program, a message): the next
  // update clears it and draws everything.
  void Invalidate();
  // The frame's top rows, each cut to the given width, as lines for the terminal's normal
  // screen, written where its cursor is: in the frame's colours, each line ending with an
  // attribute reset (so that a scroll does not paint the next line) and a newline.
  std::string Lines(const TtyFrame& frame, int rows, int columns);

 private:
  struct Pen {
    bool known = false;
    bool blink = false;
    Rgb foreground{}, background{};
  };
  // A shadow cell, or one the terminal may show anything in.
  struct Shown {
    bool known = false;
    TtyCell cell;
  };

  void MoveTo(std::string& out, const TtyFrame& frame, int column, int row);
  void SetPen(std::string& out, const TtyCell& cell);
  void AppendColour(std::string& out, bool background, Rgb colour) const;
  void DrawCursor(std::string& out, const TtyCursor& cursor);

  ColourDepth depth_;
  bool valid_ = false;
  int columns_ = 0, rows_ = 0;
  std::vector<Shown> shadow_;
  Pen pen_;
  int ttyColumn_ = -1, ttyRow_ = -1;  // where the terminal's cursor is, -1 when unknown
  int cursorShown_ = -1;              // 0 hidden, 1 shown, -1 unknown
  CursorLook shape_ = CursorLook::kHidden;  // the last shape set, kHidden when none yet
};

// The screen shown while the terminal is smaller than the display: a few short lines, each cut
// to the terminal's width.
std::string TooSmallScreen(int ttyColumns, int ttyRows, int columns, int rows);

}  // namespace kolbrix
