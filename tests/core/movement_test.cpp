#include "core/movement.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Position {
  int top, row, column;
  friend bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "T=" << p.top << " Y=" << p.row << " X=" << p.column;
}

struct MoveCase {
  const char* name;
  void (*move)(Context&);
  Position before;
  Position after;
  int editRows = 24;
  int tab = 5;
};

TEST(Movement, Rules) {
  const std::vector<MoveCase> cases = {
      {"line end", LineEnd, {1, 1, 7}, {1, 1, 80}},
      {"line start", LineStart, {1, 1, 7}, {1, 1, 1}},
      {"left at 1", MoveLeft, {1, 1, 1}, {1, 1, 1}},
      {"right at 80", MoveRight, {1, 1, 80}, {1, 1, 80}},
      {"down inside", MoveDown, {1, 5, 3}, {1, 6, 3}},
      {"down stops at R-1 and scrolls", MoveDown, {1, 23, 3}, {2, 23, 3}},
      {"down at row 400", MoveDown, {378, 23, 3}, {378, 23, 3}},
      {"up at row 1", MoveUp, {1, 1, 3}, {1, 1, 3}},
      {"up scrolls at the top", MoveUp, {5, 1, 3}, {4, 1, 3}},
      {"page down", PageDown, {1, 4, 9}, {25, 4, 9}},
      {"page down near the end", PageDown, {360, 4, 9}, {378, 4, 9}},
      {"page up", PageUp, {60, 4, 9}, {36, 4, 9}},
      {"page up from T <= R", PageUp, {20, 4, 9}, {1, 4, 9}},
      {"tab", TabForward, {1, 1, 10}, {1, 1, 15}},
      {"tab near the edge", TabForward, {1, 1, 77}, {1, 1, 80}},
      {"tab length 0", TabForward, {1, 1, 10}, {1, 1, 10}, 24, 0},
      {"back tab", BackTab, {1, 1, 12}, {1, 1, 7}, 24, 9},
      {"back tab near 1", BackTab, {1, 1, 5}, {1, 1, 1}},
      {"page top", PageTop, {100, 7, 40}, {1, 1, 1}},
      {"page bottom", PageBottom, {100, 7, 40}, {378, 23, 1}},
      {"page bottom 80x50", PageBottom, {100, 7, 40}, {353, 48, 1}, 49},
      {"new line", NewLine, {1, 5, 40}, {1, 6, 1}},
      {"new line reaches row R", NewLine, {1, 23, 40}, {1, 24, 1}},
      {"new line scrolls", NewLine, {10, 24, 40}, {11, 24, 1}},
      {"new line at row 400", NewLine, {377, 24, 40}, {377, 24, 40}},
  };
  for (const MoveCase& c : cases) {
    Harness h;
    EditorState& s = h.ctx.state;
    s.editRows = uint8_t(c.editRows);
    h.ctx.config.tabJumpLength = uint8_t(c.tab);
    s.topRow = uint16_t(c.before.top), s.cursorRow = uint8_t(c.before.row);
    s.cursorColumn = uint8_t(c.before.column);
    c.move(h.ctx);
    EXPECT_EQ((Position{s.topRow, s.cursorRow, s.cursorColumn}), c.after) << c.name;
  }
}

}  // namespace
}  // namespace kolbrix
