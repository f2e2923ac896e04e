/*
 * Pins down how one text cell stands for two pixels, one above the other. The first tests cover
 * the row arithmetic and the reading of a cell's two colours, then a table fixes the exact cell
 * that painting one pixel gives. The last test runs painting and reading against each other over a
 * wide range of cells, so a change to either that breaks their agreement shows up there.
 */
#include "draw/half_blocks.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

constexpr uint8_t kUpper = 0xDF, kLower = 0xDC, kFull = 0xDB;

TEST(HalfBlocks, PixelRowsAndCellRows) {
  EXPECT_EQ(PixelRowsOf(400), 800);
  for (int row = 1; row <= 4; ++row)
    for (const bool lower : {false, true}) {
      // Rows count from 1: cell row r holds pixel rows 2r - 1 and 2r, so row 3 holds 5 and 6.
      const int y = PixelRowOf(row, lower);
      EXPECT_EQ(CellRowOfPixel(y), row);
      EXPECT_EQ(IsLowerPixel(y), lower);
    }
  EXPECT_EQ(PixelRowOf(1, false), 1);
  EXPECT_EQ(PixelRowOf(400, true), 800);
}

TEST(HalfBlocks, ReadPixels) {
  struct Case {
    Cell cell;
    bool blink;
    PixelPair pixels;
  };
  // In 0x14 the foreground is 4 and the background 1. ▀ shows the foreground above, ▄ shows it
  // below, and █ shows it in both. With blink on, 0xC4 has its background 12 shown as 4, so both
  // pixels read 4.
  const Case cases[] = {
      {{kUpper, 0x14}, false, {4, 1}},
      {{kLower, 0x14}, false, {1, 4}},
      {{kFull, 0x14}, false, {4, 4}},
      {{' ', 0x14}, false, {1, 1}},
      {{'A', 0x9E}, false, {9, 9}},   // not a half block: its background twice
      {{0xDD, 0x2C}, false, {2, 2}},  // the left half block is no pixel pair either
      {{'A', 0x9E}, true, {1, 1}},    // bit 7 blinks: the background shown is 1
      {{kUpper, 0xC4}, true, {4, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadPixels(c.cell, c.blink), c.pixels) << int(c.cell.character) << " " << int(c.cell.attribute);
}

TEST(HalfBlocks, PaintPixel) {
  struct Case {
    const char* name;
    Cell old;
    bool lower;
    uint8_t colour;
    bool blink;
    Cell cell;
    bool colourChanged;
  };
  // Two pixels of one dark colour become a space with foreground 7, which makes black on black
  // equal the blank cell. With blink on, a bright colour cannot be a background, so 14 twice
  // becomes █ instead. When two different bright colours meet, the painted one takes the
  // foreground and the other loses 8: 9 beside a painted 12 gives 0x1C. A half block that already
  // shows the colour is returned as it is, but a letter is covered even when its background
  // matches.
  const Case cases[] = {
      {"upper on a blank cell", kBlankCell, false, 4, false, {kUpper, 0x04}, false},
      {"lower on a blank cell", kBlankCell, true, 4, false, {kLower, 0x04}, false},
      {"lower beside an upper keeps it", {kUpper, 0x04}, true, 1, false, {kLower, 0x41}, false},
      {"both one colour: a space on it", {kUpper, 0x04}, true, 4, false, {' ', 0x47}, false},
      {"black on black is the blank cell", {kUpper, 0x04}, false, 0, false, kBlankCell, false},
      {"a letter is first its background twice", {'A', 0x1E}, false, 12, false, {kUpper, 0x1C}, false},
      {"a full block is its foreground twice", {kFull, 0x0E}, true, 2, false, {kLower, 0xE2}, false},
      {"a cell that shows it already stays", {kLower, 0x41}, false, 4, false, {kLower, 0x41}, false},
      {"a letter on the colour painted is covered", {'A', 0x1E}, false, 1, false, {' ', 0x17}, false},
      {"blink: a blinking cell painted stops blinking", {kUpper, 0x8C}, false, 12, true, {kUpper, 0x0C}, false},
      {"bright backgrounds", {' ', 0x97}, false, 14, false, {kUpper, 0x9E}, false},
      {"blink: bright in front of dark", kBlankCell, false, 12, true, {kUpper, 0x0C}, false},
      {"blink: the bright pixel left is kept in front", {kUpper, 0x0A}, true, 4, true, {kUpper, 0x4A}, false},
      {"blink: two bright, the painted one stays", {kUpper, 0x09}, true, 12, true, {kLower, 0x1C}, true},
      {"blink: two bright, painted upper", {kLower, 0x1C}, false, 9, true, {kUpper, 0x49}, true},
      {"blink: one bright colour twice is a full block", {kUpper, 0x0E}, true, 14, true, {kFull, 0x0E}, false},
      {"blink: the background shown is what is kept", {'A', 0x9E}, false, 4, true, {kUpper, 0x14}, false},
      {"the same cell with bright backgrounds", {'A', 0x9E}, false, 4, false, {kUpper, 0x94}, false},
  };
  for (const Case& c : cases) {
    const HalfBlockCell painted = PaintPixel(c.old, c.lower, c.colour, c.blink);
    EXPECT_EQ(painted.cell, c.cell) << c.name << ": " << int(painted.cell.character) << " "
                                    << int(painted.cell.attribute);
    EXPECT_EQ(painted.colourChanged, c.colourChanged) << c.name;
  }
}

// Whatever a cell held: the painted pixel shows the colour, the other the colour it showed,
// except without bright backgrounds when both are bright, where it shows its dark colour and
// says so; and the cell is ▀, ▄, █ or a space, which does not blink.
TEST(HalfBlocks, APaintedPixelKeepsTheOtherWhateverTheCellHeld) {
  // Eight characters, 256 attributes, both blink settings, both halves and 16 colours make 131072
  // cases. The assertions stop at the first failure, which keeps a broken rule from flooding the
  // output.
  for (const uint8_t character : {0x00, 0x20, 0xDF, 0xDC, 0xDB, 0xDD, 0xB1, 0x41})
    for (int attribute = 0; attribute < 256; ++attribute)
      for (const bool blink : {false, true})
        for (const bool lower : {false, true})
          for (uint8_t colour = 0; colour < 16; ++colour) {
            const Cell old{character, uint8_t(attribute)};
            const PixelPair before = ReadPixels(old, blink);
            const HalfBlockCell painted = PaintPixel(old, lower, colour, blink);
            const PixelPair after = ReadPixels(painted.cell, blink);
            const uint8_t other = lower ? before.upper : before.lower;
            // Equal bright colours are no clash, since █ can show them both. Otherwise the pixel
            // that was not painted drops by 8, as 9 does to 1.
            const bool clash = blink && colour >= 8 && other >= 8 && other != colour;
            ASSERT_EQ(lower ? after.lower : after.upper, colour);
            ASSERT_EQ(lower ? after.upper : after.lower, clash ? other - 8 : other)
                << int(character) << " " << attribute << " " << blink << lower << int(colour);
            ASSERT_EQ(painted.colourChanged, clash);
            const uint8_t drawn = painted.cell.character;
            ASSERT_TRUE(drawn == 0xDF || drawn == 0xDC || drawn == 0xDB || drawn == ' ') << int(character);
            // Checked only with blink on: without it, bit 7 is part of a bright background and may
            // well be set.
            if (blink) {
              ASSERT_LT(painted.cell.attribute, 0x80);
            }
          }
}

}  // namespace
}  // namespace kolbrix
