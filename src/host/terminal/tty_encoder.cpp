#include "host/terminal/tty_encoder.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "text/cp437.h"

namespace kolbrix {

namespace {

// Past this many changed cells an update is a redraw: the cursor is hidden and the terminal
// asked to show the result at once.
constexpr int kRedrawCells = 80;
// A gap of unchanged cells on the same row this short is written again rather than skipped.
constexpr int kRewriteGap = 4;

void AppendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

int NumberLength(int value) { return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4; }

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(Rgb a, int r, int g, int b) {
  const int dr = a[0] - r, dg = a[1] - g, db = a[2] - b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

ColourDepth DepthFromColorTerm(const char* colorTerm) {
  if (colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0))
    return ColourDepth::kTrueColour;
  return ColourDepth::k256;
}

int NearestXterm256(Rgb colour) {
  const auto nearestLevel = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kCubeLevels[std::size_t(i)] - v) < std::abs(kCubeLevels[std::size_t(best)] - v)) best = i;
    return best;
  };
  const int r = nearestLevel(colour[0]), g = nearestLevel(colour[1]), b = nearestLevel(colour[2]);
  int best = 16 + 36 * r + 6 * g + b;
  int bestDistance = Distance(colour, kCubeLevels[std::size_t(r)], kCubeLevels[std::size_t(g)],
                              kCubeLevels[std::size_t(b)]);
  for (int i = 0; i < 24; ++i) {
    const int grey = 8 + 10 * i;
    const int d = Distance(colour, grey, grey, grey);
    if (d < bestDistance) best = 232 + i, bestDistance = d;
  }
  return best;
}

void TtyEncoder::Invalidate() {
  valid_ = false;
  cursorShown_ = -1;
  shape_ = CursorLook::kHidden;
}

void TtyEncoder::AppendColour(std::string& out, bool background, Rgb colour) const {
  out += background ? "48;" : "38;";
  if (depth_ == ColourDepth::kTrueColour) {
    out += "2;";
    AppendNumber(out, colour[0]);
    out += ';';
    AppendNumber(out, colour[1]);
    out += ';';
    AppendNumber(out, colour[2]);
  } else {
    out += "5;";
    AppendNumber(out, NearestXterm256(colour));
  }
}

void TtyEncoder::SetPen(std::string& out, const TtyCell& cell) {
  std::string params;
  if (!pen_.known) {
    params = cell.blink ? "0;5" : "0";
  } else if (cell.blink != pen_.blink) {
    params = cell.blink ? "5" : "25";
  }
  const bool newForeground = !pen_.known || cell.foreground != pen_.foreground;
  const bool newBackground = !pen_.known || cell.background != pen_.background;
  if (newForeground) {
    if (!params.empty()) params += ';';
    AppendColour(params, false, cell.foreground);
  }
  if (newBackground) {
    if (!params.empty()) params += ';';
    AppendColour(params, true, cell.background);
  }
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
  pen_ = {true, cell.blink, cell.foreground, cell.background};
}

void TtyEncoder::MoveTo(std::string& out, const TtyFrame& frame, int column, int row) {
  if (ttyRow_ == row && ttyColumn_ == column) return;
  if (ttyRow_ == row && ttyColumn_ >= 0 && column > ttyColumn_) {
    const int gap = column - ttyColumn_;
    const int forwardCost = gap == 1 ? 3 : 3 + NumberLength(gap);
    if (gap <= kRewriteGap) {
      // Unchanged cells in the current colours cost their glyph bytes only.
      int cost = 0;
      for (int c = ttyColumn_; c < column && cost <= forwardCost; ++c) {
        const TtyCell& cell = frame.cells[std::size_t(row * frame.columns + c)];
        if (!pen_.known || cell.blink != pen_.blink || cell.foreground != pen_.foreground ||
            cell.background != pen_.background) {
          cost = forwardCost + 1;
          break;
        }
        cost += Utf8LengthOfCp437(cell.character);
      }
      if (cost <= forwardCost) {
        for (int c = ttyColumn_; c < column; ++c)
          AppendCp437AsUtf8(out, frame.cells[std::size_t(row * frame.columns + c)].character);
        ttyColumn_ = column;
        return;
      }
    }
    out += "\x1b[";
    if (gap > 1) AppendNumber(out, gap);
    out += 'C';
  } else {
    out += "\x1b[";
    AppendNumber(out, row + 1);
    if (column > 0) {
      out += ';';
      AppendNumber(out, column + 1);
    }
    out += 'H';
  }
  ttyColumn_ = column, ttyRow_ = row;
}

void TtyEncoder::DrawCursor(std::string& out, const TtyCursor& cursor) {
  if (cursor.look == CursorLook::kHidden) {
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
    return;
  }
  if (ttyRow_ != cursor.row || ttyColumn_ != cursor.column) {
    out += "\x1b[";
    AppendNumber(out, cursor.row + 1);
    if (cursor.column > 0) {
      out += ';';
      AppendNumber(out, cursor.column + 1);
    }
    out += 'H';
    ttyColumn_ = cursor.column, ttyRow_ = cursor.row;
  }
  if (shape_ != cursor.look) {
    // Blinking, as the VGA's cursor does: 3 an underline, 1 a block.
    out += cursor.look == CursorLook::kBlock ? "\x1b[1 q" : "\x1b[3 q";
    shape_ = cursor.look;
  }
  if (cursorShown_ != 1) out += "\x1b[?25h";
  cursorShown_ = 1;
}

std::string TtyEncoder::Update(const TtyFrame& frame) {
  std::string out;
  if (!valid_ || frame.columns != columns_ || frame.rows != rows_) {
    columns_ = frame.columns, rows_ = frame.rows;
    shadow_.assign(frame.cells.size(), Shown{});
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = {};
    ttyColumn_ = ttyRow_ = 0;
    valid_ = true;
  }

  int changed = 0;
  for (std::size_t i = 0; i < frame.cells.size(); ++i)
    if (!shadow_[i].known || !(shadow_[i].cell == frame.cells[i])) ++changed;
  const bool redraw = changed > kRedrawCells;
  if (redraw) {
    out += "\x1b[?2026h";
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
  }

  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const std::size_t i = std::size_t(row * frame.columns + column);
      const TtyCell& cell = frame.cells[i];
      if (shadow_[i].known && shadow_[i].cell == cell) continue;
      MoveTo(out, frame, column, row);
      SetPen(out, cell);
      AppendCp437AsUtf8(out, cell.character);
      shadow_[i] = {true, cell};
      // Without auto-wrap the cursor stays on the last column after writing there.
      ttyColumn_ = column + 1 < frame.columns ? column + 1 : -1;
    }
  }

  DrawCursor(out, frame.cursor);
  if (redraw) out += "\x1b[?2026l";
  return out;
}

std::string TtyEncoder::Lines(const TtyFrame& frame, int rows, int columns) {
  std::string out;
  rows = std::clamp(rows, 0, frame.rows);
  columns = std::clamp(columns, 0, frame.columns);
  for (int row = 0; row < rows; ++row) {
    pen_ = {};
    for (int column = 0; column < columns; ++column) {
      const TtyCell& cell = frame.cells[std::size_t(row * frame.columns + column)];
      SetPen(out, cell);
      AppendCp437AsUtf8(out, cell.character);
    }
    out += "\x1b[0m\r\n";
  }
  Invalidate();
  return out;
}

std::string TooSmallScreen(int ttyColumns, int ttyRows, int columns, int rows) {
  const std::string need = std::to_string(columns) + "x" + std::to_string(rows);
  const std::string have = std::to_string(ttyColumns) + "x" + std::to_string(ttyRows);
  const std::string lines[] = {"Kolbrix needs a terminal", "of at least " + need + " cells;",
                               "this one is " + have + ".", "Please make it larger."};
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  int row = 1;
  for (const std::string& line : lines) {
    if (row > ttyRows) break;
    out += "\x1b[";
    AppendNumber(out, row++);
    out += "H";
    out += line.substr(0, std::size_t(std::max(ttyColumns, 0)));
  }
  return out;
}

}  // namespace kolbrix
