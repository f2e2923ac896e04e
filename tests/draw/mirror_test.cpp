/*
 * Checks how a mirror maps points and how it maps characters. A mirror is kept as the sum of a
 * coordinate and its image, so an image is that sum minus the coordinate, with rows and columns
 * counted from 1. The point tests compare whole lists of images, then tie the mirror for half-cell
 * pixels to the one for cells. The glyph tests work on CP437 bytes, and the table of box glyphs
 * supplies both the inputs and, through ArmsOf, the lines of a mirrored byte.
 */
#include "draw/mirror.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "draw/glyph_mirror.h"
#include "text/cp437.h"

namespace kolbrix {
namespace {

std::vector<MirroredPoint> Images(Point p, const Mirror& mirror) {
  const MirrorImages images = MirroredPoints(p, mirror);
  return {images.begin(), images.end()};
}

TEST(MirroredPoints, ModesAndAxes) {
  const Mirror page = CentredMirror(MirrorMode::kBoth, 80, 400);
  struct Case {
    const char* name;
    Point p;
    Mirror mirror;
    std::vector<MirroredPoint> images;
  };
  // With both axes the order is the point, its left-right image, its top-bottom image and the one
  // across both. On an 80 by 400 page the sums are 81 and 401, so (40, 200) goes to 81 - 40 = 41
  // and 401 - 200 = 201. An axis through column 10 has the sum 20: column 7 goes to 13, and column
  // 10 meets itself and is not listed twice.
  const Case cases[] = {
      {"off", {3, 4}, CentredMirror(MirrorMode::kOff, 80, 400), {{{3, 4}}}},
      {"left-right", {1, 4}, CentredMirror(MirrorMode::kLeftRight, 80, 400),
       {{{1, 4}}, {{80, 4}, true, false}}},
      {"top-bottom", {1, 1}, CentredMirror(MirrorMode::kTopBottom, 80, 400),
       {{{1, 1}}, {{1, 400}, false, true}}},
      {"both", {1, 1}, page,
       {{{1, 1}}, {{80, 1}, true, false}, {{1, 400}, false, true}, {{80, 400}, true, true}}},
      {"the middle of an even page is between two cells", {40, 200}, page,
       {{{40, 200}}, {{41, 200}, true, false}, {{40, 201}, false, true}, {{41, 201}, true, true}}},
      {"an odd width has a middle column, its own image", {3, 1}, CentredMirror(MirrorMode::kBoth, 5, 1),
       {{{3, 1}}}},
      {"an axis through column 10", {7, 4}, {MirrorMode::kLeftRight, AxisThrough(10), 0},
       {{{7, 4}}, {{13, 4}, true, false}}},
      {"on the axis: the point alone", {10, 4}, {MirrorMode::kLeftRight, AxisThrough(10), 0}, {{{10, 4}}}},
      {"an image may fall off the page", {70, 4}, {MirrorMode::kLeftRight, AxisThrough(30), 0},
       {{{70, 4}}, {{-10, 4}, true, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Images(c.p, c.mirror), c.images) << c.name;
}

// A pixel and its image lie in cells that are images of each other, the upper half of one
// where the other has its lower half.
TEST(MirroredPoints, PixelsMirrorAcrossTheCellsAxis) {
  for (const Mirror cells : {CentredMirror(MirrorMode::kTopBottom, 80, 400),
                             Mirror{MirrorMode::kTopBottom, 0, AxisThrough(3)},
                             Mirror{MirrorMode::kTopBottom, 0, AxisThrough(7) + 1}}) {
    const Mirror pixels = PixelMirror(cells);
    for (int y = 1; y <= 20; ++y) {
      const int image = pixels.rowSum - y;
      // Integer division rounds toward zero, so the cell formula below cannot be used under row 1.
      // With the cell sum 6 the pixel sum is 11, and pixel 13 has the image -2, for which (-2 + 1)
      // / 2 is 0 and not cell -1.
      if (image < 1) continue;  // off the grid
      EXPECT_EQ((image + 1) / 2, cells.rowSum - (y + 1) / 2) << cells.rowSum << " pixel " << y;
      EXPECT_NE(image % 2, y % 2) << cells.rowSum << " pixel " << y;
    }
  }
  // Only rows are doubled: the column sum 81 stays, and the row sum becomes 2 * 401 - 1 = 801,
  // which takes pixel 1 to 800.
  EXPECT_EQ(PixelMirror(CentredMirror(MirrorMode::kBoth, 80, 400)),
            (Mirror{MirrorMode::kBoth, 81, 801}));
}

// A glyph without a CP437 byte fails the test but does not stop it: the caller goes on with byte
// 0.
uint8_t Byte(char32_t glyph) {
  const std::optional<uint8_t> byte = UnicodeToCp437(glyph);
  EXPECT_TRUE(byte) << uint32_t(glyph);
  return byte.value_or(0);
}

// The lines of a box-drawing glyph: none, single or double, up, down, left and right.
struct Arms {
  int up, down, left, right;
  friend bool operator==(Arms, Arms) = default;
};

// No two entries have the same four lines, so equal Arms mean the same glyph. Swapping the lines
// of an entry gives those of another entry or its own, so each expected image is in the table.
const std::pair<char32_t, Arms> kBoxGlyphs[] = {
    {U'│', {1, 1, 0, 0}}, {U'┤', {1, 1, 1, 0}}, {U'╡', {1, 1, 2, 0}}, {U'╢', {2, 2, 1, 0}},
    {U'╖', {0, 2, 1, 0}}, {U'╕', {0, 1, 2, 0}}, {U'╣', {2, 2, 2, 0}}, {U'║', {2, 2, 0, 0}},
    {U'╗', {0, 2, 2, 0}}, {U'╝', {2, 0, 2, 0}}, {U'╜', {2, 0, 1, 0}}, {U'╛', {1, 0, 2, 0}},
    {U'┐', {0, 1, 1, 0}}, {U'└', {1, 0, 0, 1}}, {U'┴', {1, 0, 1, 1}}, {U'┬', {0, 1, 1, 1}},
    {U'├', {1, 1, 0, 1}}, {U'─', {0, 0, 1, 1}}, {U'┼', {1, 1, 1, 1}}, {U'╞', {1, 1, 0, 2}},
    {U'╟', {2, 2, 0, 1}}, {U'╚', {2, 0, 0, 2}}, {U'╔', {0, 2, 0, 2}}, {U'╩', {2, 0, 2, 2}},
    {U'╦', {0, 2, 2, 2}}, {U'╠', {2, 2, 0, 2}}, {U'═', {0, 0, 2, 2}}, {U'╬', {2, 2, 2, 2}},
    {U'╧', {1, 0, 2, 2}}, {U'╨', {2, 0, 1, 1}}, {U'╤', {0, 1, 2, 2}}, {U'╥', {0, 2, 1, 1}},
    {U'╙', {2, 0, 0, 1}}, {U'╘', {1, 0, 0, 2}}, {U'╒', {0, 1, 0, 2}}, {U'╓', {0, 2, 0, 1}},
    {U'╫', {2, 2, 1, 1}}, {U'╪', {1, 1, 2, 2}}, {U'┘', {1, 0, 1, 0}}, {U'┌', {0, 1, 0, 1}},
};

// A byte outside the table is reported and comes back as four zeros, which no entry has, so the
// caller's comparison fails as well.
Arms ArmsOf(uint8_t character) {
  for (const auto& [glyph, arms] : kBoxGlyphs)
    if (Byte(glyph) == character) return arms;
  ADD_FAILURE() << "no box glyph " << int(character);
  return {};
}

// Every box-drawing glyph mirrors to the one whose lines are its own, swapped.
TEST(GlyphMirror, BoxDrawingKeepsItsLinesJoined) {
  for (const auto& [glyph, arms] : kBoxGlyphs) {
    const uint8_t c = Byte(glyph);
    // For └ with the lines (1, 0, 0, 1), left-right gives (1, 0, 1, 0), which is ┘, and top-bottom
    // gives (0, 1, 0, 1), which is ┌.
    EXPECT_EQ(ArmsOf(MirrorLeftRight(c)), (Arms{arms.up, arms.down, arms.right, arms.left})) << int(c);
    EXPECT_EQ(ArmsOf(MirrorTopBottom(c)), (Arms{arms.down, arms.up, arms.left, arms.right})) << int(c);
  }
}

TEST(GlyphMirror, OtherPairs) {
  const std::u32string leftRight[] = {U"▌▐", U"►◄", U"→←", U"()", U"[]", U"{}", U"<>", U"«»",
                                      U"≤≥", U"⌐¬"};
  const std::u32string topBottom[] = {U"▀▄", U"▲▼", U"↑↓", U"!¡"};
  // A slash changes under either mirror, so it stands apart from the lists, whose glyphs change
  // under one and stay under the other.
  EXPECT_EQ(MirrorLeftRight('/'), '\\');
  EXPECT_EQ(MirrorTopBottom('/'), '\\');
  // Only the first glyph of a pair is mirrored; the way back follows from the test that mirrors
  // each byte twice.
  for (const std::u32string& pair : leftRight) {
    EXPECT_EQ(MirrorLeftRight(Byte(pair[0])), Byte(pair[1])) << uint32_t(pair[0]);
    EXPECT_EQ(MirrorTopBottom(Byte(pair[0])), Byte(pair[0])) << uint32_t(pair[0]);
  }
  for (const std::u32string& pair : topBottom) {
    EXPECT_EQ(MirrorTopBottom(Byte(pair[0])), Byte(pair[1])) << uint32_t(pair[0]);
    EXPECT_EQ(MirrorLeftRight(Byte(pair[0])), Byte(pair[0])) << uint32_t(pair[0]);
  }
  // Symmetric glyphs, shades, letters and digits stay.
  for (const char32_t same : std::u32string(U" █░▒▓■↕↔Abdpq019xX"))
    EXPECT_EQ(MirrorLeftRight(Byte(same)), Byte(same)) << uint32_t(same);
  for (const char32_t same : std::u32string(U" █░▒▓■↕↔Abdpq019xX"))
    EXPECT_EQ(MirrorTopBottom(Byte(same)), Byte(same)) << uint32_t(same);
}

// Mirroring twice gives the glyph back, and the two mirrors taken in either order agree, so
// the four-fold image is one glyph.
TEST(GlyphMirror, EachMirrorUndoesItselfAndTheyCommute) {
  for (int c = 0; c < 256; ++c) {
    const uint8_t byte = uint8_t(c);
    EXPECT_EQ(MirrorLeftRight(MirrorLeftRight(byte)), byte) << c;
    EXPECT_EQ(MirrorTopBottom(MirrorTopBottom(byte)), byte) << c;
    EXPECT_EQ(MirrorLeftRight(MirrorTopBottom(byte)), MirrorTopBottom(MirrorLeftRight(byte))) << c;
  }
}

}  // namespace
}  // namespace kolbrix
