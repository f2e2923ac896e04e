/*
 * Checks the two brushes that rework a cell already on the page: one steps its shade character and
 * lays the drawing attribute over it, the other swaps colours and leaves the character alone.
 */
#include <gtest/gtest.h>

#include "draw/colour_brush.h"
#include "draw/shading.h"

namespace kolbrix {
namespace {

TEST(Shade, StepsUpAndDownTheShadesInTheDrawingColour) {
  struct Case {
    Cell cell;
    int step;
    uint8_t character;
  };
  const Case cases[] = {
      {{' ', 0x07}, 1, 0xB0},  {{0xB0, 0x07}, 1, 0xB1},  {{0xB1, 0x07}, 1, 0xB2},
      {{0xB2, 0x07}, 1, 0xDB}, {{0xDB, 0x07}, 1, 0xDB},  // the top stays
      {{0xDB, 0x07}, -1, 0xB2}, {{0xB0, 0x07}, -1, ' '}, {{' ', 0x07}, -1, ' '},
      {{'A', 0x07}, 1, 0xB0},  // no shade counts as none
      {{'A', 0x07}, -1, ' '},
      {{0xB1, 0x1E}, 1, 0xB2},  // a shade in another colour steps on from where it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shade(c.cell, c.step, 0x4C), (Cell{c.character, 0x4C})) << int(c.cell.character) << " " << c.step;
}

TEST(Recolour, ChangesTheChosenColoursAndNeverTheCharacter) {
  // 0x1E is foreground 14 on background 1. The last two arguments are foreground then background,
  // so 12 gives 0x1C, 4 gives 0x4E, and both give 0x4C.
  const Cell cell{'A', 0x1E};
  EXPECT_EQ(Recolour(cell, ColourParts::kForeground, 12, 4), (Cell{'A', 0x1C}));
  EXPECT_EQ(Recolour(cell, ColourParts::kBackground, 12, 4), (Cell{'A', 0x4E}));
  EXPECT_EQ(Recolour(cell, ColourParts::kBoth, 12, 4), (Cell{'A', 0x4C}));
  EXPECT_EQ(Recolour({0xDF, 0xF0}, ColourParts::kBackground, 3, 9), (Cell{0xDF, 0x90}));
}

}  // namespace
}  // namespace kolbrix
