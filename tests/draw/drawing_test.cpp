/*
 * Drives whole drawings over small grids and compares the result cell by cell or as text pictures.
 * A pen says what to paint, a Drawing gathers the strokes, shapes and fills made with it, and the
 * change list taken from that Drawing is what finally alters the grid. DrawInto runs these steps
 * in order, so a second call starts from what the first left. Half-block pens take points in
 * pixels, two pixel rows to a cell row, while the other pens take points in cells.
 */
#include "draw/drawing.h"

#include <gtest/gtest.h>

#include "draw_test_support.h"

namespace kolbrix {
namespace {

using Picture = std::vector<std::string>;

// The pen's background stays at its default: the second colour of a half-block cell comes from the
// pixel already there.
Pen HalfBlockPen(uint8_t colour, int size = 1) {
  Pen pen;
  pen.paint = Paint::kHalfBlock;
  pen.foreground = colour;
  pen.size = size;
  return pen;
}

Pen CharacterPen(uint8_t character, uint8_t foreground = 7, uint8_t background = 0) {
  Pen pen;
  pen.character = character;
  pen.foreground = foreground, pen.background = background;
  return pen;
}

// Draws into the canvas as the editor will: the changes of one drawing applied.
template <class Draw>
ChangeList DrawInto(TestCanvas& canvas, const Pen& pen, Draw draw) {
  // One Drawing spans everything the callback does, so strokes that cross within it count as one
  // drawing.
  Drawing drawing(canvas.Grid(), pen);
  draw(drawing);
  ChangeList changes = drawing.Changes();
  changes.Apply(canvas.Grid());
  return changes;
}

TEST(HalfBlockStroke, PaintsPixelsAlongTheDrag) {
  TestCanvas canvas(6, 3);
  // Six columns by three cell rows give 6 x 6 pixels, so (6, 6) is the lower pixel of the last
  // cell.
  DrawInto(canvas, HalfBlockPen(4), [](Drawing& d) { d.StrokeTo({1, 1}), d.StrokeTo({6, 6}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"400000", "040000", "004000", "000400", "000040", "000004"}));
  EXPECT_EQ(canvas.At(1, 1), (Cell{0xDF, 0x04}));
  EXPECT_EQ(canvas.At(2, 1), (Cell{0xDC, 0x04}));
  EXPECT_EQ(canvas.At(3, 1), kBlankCell);

  // A second stroke in another colour over the lower pixels keeps the upper ones.
  DrawInto(canvas, HalfBlockPen(9), [](Drawing& d) { d.StrokeTo({1, 2}), d.StrokeTo({6, 2}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"400000", "999999", "004000", "000400", "000040", "000004"}));
  // The kept upper 4 becomes the background and the painted 9 the foreground of ▄, hence 0x49.
  EXPECT_EQ(canvas.At(1, 1), (Cell{0xDC, 0x49}));
}

TEST(HalfBlockStroke, ABrushIsASquareOfPixels) {
  TestCanvas canvas(7, 3);
  // Size 3 reaches one pixel either side of the centre, so this drag covers columns 1 to 7 and
  // pixel rows 2 to 4, beginning in the lower half of cell row 1.
  DrawInto(canvas, HalfBlockPen(14, 3), [](Drawing& d) { d.StrokeTo({2, 3}), d.StrokeTo({6, 3}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"0000000", "EEEEEEE", "EEEEEEE", "EEEEEEE", "0000000", "0000000"}));
}

TEST(HalfBlockStroke, SaysWhenAColourHadToChange) {
  TestCanvas canvas(2, 1, {0xDF, 0x09});  // bright blue over black
  Pen pen = HalfBlockPen(12);
  pen.blink = true;
  Drawing dark(canvas.Grid(), HalfBlockPen(4));
  dark.StrokeTo({1, 2});
  EXPECT_FALSE(dark.ColourChanged());
  Drawing bright(canvas.Grid(), pen);
  bright.StrokeTo({1, 2});
  EXPECT_TRUE(bright.ColourChanged());
  // With blink on, a background holds only 0 to 7. The painted 12 takes the foreground, so the
  // upper 9 goes behind it and drops to 1: 0x1C.
  EXPECT_EQ(bright.Changes().cells.at(0).after, (Cell{0xDC, 0x1C}));
  // Painting both pixels bright leaves nothing changed that was not painted.
  Drawing both(canvas.Grid(), pen);
  both.StrokeTo({1, 2}), both.StrokeTo({1, 1});
  // The first point alone would dim the upper 9, but the second paints over that pixel. The flag
  // must describe the finished drawing, not a step on the way.
  EXPECT_FALSE(both.ColourChanged());
  EXPECT_EQ(both.Changes().cells.at(0).after, (Cell{0xDB, 0x0C}));
}

TEST(CharacterStroke, AFastDragLeavesNoGapsAndEachCellChangesOnce) {
  TestCanvas canvas(7, 3);
  const ChangeList changes = DrawInto(canvas, CharacterPen('#', 11, 1), [](Drawing& d) {
    d.StrokeTo({1, 2}), d.StrokeTo({7, 2}), d.StrokeTo({1, 2});
  });
  EXPECT_EQ(canvas.Characters(), (Picture{".......", "#######", "......."}));
  // The drag runs out and back, yet each cell has one entry, whose old content is the one from
  // before the drawing.
  EXPECT_EQ(changes.cells.size(), 7u);
  EXPECT_EQ(canvas.At(4, 2), (Cell{'#', 0x1B}));
  EXPECT_EQ(changes.cells[0], (CellChange{1, 2, kBlankCell, {'#', 0x1B}}));
}

TEST(ShadingStroke, StepsEachCellOncePerStroke) {
  TestCanvas canvas(7, 3);
  Pen pen = CharacterPen(0);
  pen.paint = Paint::kShadeUp, pen.size = 3;
  // The size 3 brush overlaps itself along the drag and then returns, so cells are covered many
  // times. Within one Drawing that must still be a single step, or the shades would climb to a
  // full block.
  const auto stroke = [](Drawing& d) { d.StrokeTo({2, 2}), d.StrokeTo({6, 2}), d.StrokeTo({2, 2}); };
  DrawInto(canvas, pen, stroke);
  EXPECT_EQ(canvas.Characters(), (Picture{"1111111", "1111111", "1111111"}));
  // A new Drawing may step the same cells again, here from 0xB0 to 0xB1.
  DrawInto(canvas, pen, stroke);
  EXPECT_EQ(canvas.Characters(), (Picture{"2222222", "2222222", "2222222"}));
  pen.paint = Paint::kShadeDown, pen.size = 1;
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({1, 1}), d.StrokeTo({7, 1}); });
  EXPECT_EQ(canvas.Characters(), (Picture{"1111111", "2222222", "2222222"}));
}

TEST(ColourStroke, RecoloursAndKeepsTheCharacters) {
  TestCanvas canvas(3, 1, {'A', 0x1E});
  canvas.At(2, 1) = {0xC4, 0x2F};
  Pen pen = CharacterPen('#', 12, 4);
  // The pen's '#' and foreground 12 must go unused: 0x1E becomes 0x4E and 0x2F becomes 0x4F.
  pen.paint = Paint::kColour, pen.colourParts = ColourParts::kBackground;
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({1, 1}), d.StrokeTo({3, 1}); });
  EXPECT_EQ(canvas.cells, (std::vector<Cell>{{'A', 0x4E}, {0xC4, 0x4F}, {'A', 0x4E}}));
}

TEST(MirroredStroke, FourFoldWithEveryImageTurned) {
  TestCanvas canvas(6, 4);
  Pen pen = CharacterPen(0xDA);  // ┌
  // On 6 x 4 cells, column c maps to 7 - c and row r to 5 - r, so (2, 1) has its images at (5, 1),
  // (2, 4) and (5, 4).
  pen.mirror = CentredMirror(MirrorMode::kBoth, 6, 4);
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({2, 1}); });
  EXPECT_EQ(canvas.At(2, 1).character, 0xDA);
  EXPECT_EQ(canvas.At(5, 1).character, 0xBF);  // ┐
  EXPECT_EQ(canvas.At(2, 4).character, 0xC0);  // └
  EXPECT_EQ(canvas.At(5, 4).character, 0xD9);  // ┘
  int drawn = 0;
  for (const Cell cell : canvas.cells) drawn += cell != kBlankCell;
  EXPECT_EQ(drawn, 4);
}

TEST(MirroredStroke, AnAxisAwayFromTheMiddleDropsImagesOffTheGrid) {
  TestCanvas canvas(8, 1);
  Pen pen = CharacterPen('/');
  pen.mirror = {MirrorMode::kLeftRight, AxisThrough(3), 0};
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({2, 1}), d.StrokeTo({8, 1}); });
  // 2..8 and their images 4..-2 across column 3: on the grid, 1..8 all drawn, 3 once as itself.
  EXPECT_EQ(canvas.Characters(), (Picture{"\\\\//////"}));
}

TEST(MirroredStroke, HalfBlockPixelsMirrorAcrossTheSameLines) {
  TestCanvas canvas(4, 2);
  Pen pen = HalfBlockPen(12);
  pen.mirror = CentredMirror(MirrorMode::kBoth, 4, 2);
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({1, 1}), d.StrokeTo({2, 2}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"C00C", "0CC0", "0CC0", "C00C"}));
  // The axis through row 1 turns its upper pixels into its lower ones.
  TestCanvas row(3, 2);
  pen.mirror = {MirrorMode::kTopBottom, 0, AxisThrough(1)};
  DrawInto(row, pen, [](Drawing& d) { d.StrokeTo({2, 1}); });
  EXPECT_EQ(row.Pixels(), (Picture{"0C0", "0C0", "000", "000"}));
  // Both pixels show 12, so the cell is a space on background 12 with foreground 7.
  EXPECT_EQ(row.At(2, 1), (Cell{' ', 0xC7}));
}

TEST(Shapes, DrawnInCharactersOrInPixels) {
  TestCanvas canvas(7, 5);
  // The corners come in reverse order, as when dragging up and to the left, and must give the same
  // rectangle.
  DrawInto(canvas, CharacterPen('#'), [](Drawing& d) { d.DrawShape(Shape::kRectangle, {6, 4}, {2, 2}); });
  EXPECT_EQ(canvas.Characters(), (Picture{".......", ".#####.", ".#...#.", ".#####.", "......."}));

  TestCanvas pixels(7, 3);
  DrawInto(pixels, HalfBlockPen(10), [](Drawing& d) { d.DrawShape(Shape::kFilledEllipse, {1, 1}, {7, 5}); });
  EXPECT_EQ(pixels.Pixels(), (Picture{"00AAA00", "0AAAAA0", "AAAAAAA", "0AAAAA0", "00AAA00", "0000000"}));
  // Pixel rows 3 and 4 meet in this cell. The ellipse covers column 1 only in row 3, so just the
  // upper half is drawn.
  EXPECT_EQ(pixels.At(1, 2), (Cell{0xDF, 0x0A}));
  EXPECT_EQ(pixels.At(4, 3), (Cell{0xDF, 0x0A}));
  EXPECT_EQ(pixels.At(4, 2), (Cell{' ', 0xA7}));

  TestCanvas line(5, 1);
  DrawInto(line, HalfBlockPen(3, 9), [](Drawing& d) { d.DrawShape(Shape::kLine, {1, 1}, {5, 2}); });
  EXPECT_EQ(line.Pixels(), (Picture{"33000", "00333"}));  // one pixel wide whatever the brush
}

// A shape being dragged is shown from the edit; the grid changes only when it is applied.
TEST(Shapes, LeaveTheGridAloneUntilApplied) {
  TestCanvas canvas(5, 5);
  const std::vector<Cell> before = canvas.cells;
  Drawing drawing(canvas.Grid(), CharacterPen('o'));
  drawing.DrawShape(Shape::kEllipse, {1, 1}, {5, 5});
  EXPECT_EQ(canvas.cells, before);
  // The edit shows the pending outline over the unchanged grid, while the centre still reads as
  // blank because this shape is not filled.
  EXPECT_EQ(drawing.Edit().Get(3, 1).character, 'o');
  EXPECT_EQ(drawing.Edit().Get(3, 3), kBlankCell);
  const ChangeList changes = drawing.Changes();
  EXPECT_EQ(changes.Rows(), (std::vector<int>{1, 2, 3, 4, 5}));
  changes.Apply(canvas.Grid());
  EXPECT_EQ(canvas.Characters(), (Picture{".ooo.", "o...o", "o...o", "o...o", ".ooo."}));
  // The list holds old and new cells, so it can undo itself without the Drawing.
  changes.Revert(canvas.Grid());
  EXPECT_EQ(canvas.cells, before);
}

TEST(Fill, TakesTheCurrentCharacterAndColour) {
  TestCanvas canvas(6, 3);
  // A wall down column 3 leaves columns 4 to 6 as the region to fill: 3 x 3 cells, the 9 changes
  // expected below.
  for (int r = 1; r <= 3; ++r) canvas.At(3, r) = {0xB3, 0x07};
  const ChangeList changes = DrawInto(canvas, CharacterPen(0xB1, 2, 1), [](Drawing& d) { d.Fill({6, 2}); });
  EXPECT_EQ(canvas.Characters(), (Picture{"..?222", "..?222", "..?222"}));
  EXPECT_EQ(canvas.At(4, 1), (Cell{0xB1, 0x12}));
  EXPECT_EQ(changes.cells.size(), 9u);
  // Filling a region with what it holds changes nothing.
  EXPECT_TRUE(DrawInto(canvas, CharacterPen(0xB1, 2, 1), [](Drawing& d) { d.Fill({6, 2}); }).Empty());
}

TEST(Fill, AWholePageIsOneChangeOfEveryCell) {
  TestCanvas page(80, 400);
  const ChangeList changes = DrawInto(page, CharacterPen(0xB0, 1, 0), [](Drawing& d) { d.Fill({1, 1}); });
  EXPECT_EQ(changes.cells.size(), 32000u);
  EXPECT_EQ(changes.Rows().size(), 400u);
  for (const Cell cell : page.cells) ASSERT_EQ(cell, (Cell{0xB0, 0x01}));
}

TEST(Fill, HalfBlockPixelsOfOneColour) {
  TestCanvas canvas(4, 2);
  canvas.At(2, 1) = {0xDC, 0x04}, canvas.At(2, 2) = {0xDF, 0x04};  // a red bar down column 2
  canvas.At(3, 1) = {0xDC, 0x04};
  EXPECT_EQ(canvas.Pixels(), (Picture{"0000", "0440", "0400", "0000"}));
  // The seed is the lower pixel of cell (2, 1). The fill has to cross into the cell below and
  // sideways into column 3, recolouring single pixels and not whole cells.
  DrawInto(canvas, HalfBlockPen(5), [](Drawing& d) { d.Fill({2, 2}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"0000", "0550", "0500", "0000"}));
  // The black around the bar is one connected region, so a seed in the last corner reaches all of
  // it.
  DrawInto(canvas, HalfBlockPen(1), [](Drawing& d) { d.Fill({4, 4}); });
  EXPECT_EQ(canvas.Pixels(), (Picture{"1111", "1551", "1511", "1111"}));
}

TEST(Fill, MirroredFillsTheImagesRegionsToo) {
  TestCanvas canvas(6, 1);
  canvas.At(2, 1) = canvas.At(5, 1) = {'|', 0x07};
  Pen pen = CharacterPen('(');
  pen.mirror = CentredMirror(MirrorMode::kLeftRight, 6, 1);
  // The image of column 1 is column 6, whose region gets the turned character.
  DrawInto(canvas, pen, [](Drawing& d) { d.Fill({1, 1}); });
  EXPECT_EQ(canvas.Characters(), (Picture{"(|..|)"}));
  // The middle region is its own image: filled once, by the fill itself.
  DrawInto(canvas, pen, [](Drawing& d) { d.Fill({3, 1}); });
  // Columns 3 and 4 are both '(': filling the image too would have turned them to ')'.
  EXPECT_EQ(canvas.Characters(), (Picture{"(|((|)"}));
}

TEST(Drawing, PointsOffTheGridDrawNothing) {
  TestCanvas canvas(3, 2);
  Pen pen = HalfBlockPen(2, 9);
  // Even with the brush's reach of 4, the drag ends at column -1, still off the grid.
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({-20, -20}), d.StrokeTo({-5, 9}), d.Fill({0, 0}); });
  for (const Cell cell : canvas.cells) EXPECT_EQ(cell, kBlankCell);
  // The brush reaches four pixels either side of its centre.
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({-3, 2}); });
  // Centred on column -3, the brush just touches column 1, and its rows -2 to 6 cover all four
  // pixel rows.
  EXPECT_EQ(canvas.Pixels(), (Picture{"200", "200", "200", "200"}));
}

// Nothing in the tools knows a page size: a wide, short grid mirrors about its own middle.
TEST(Drawing, AGridOfAnySize) {
  TestCanvas canvas(160, 2);
  Pen pen = CharacterPen(0xDD);  // ▌
  pen.mirror = CentredMirror(MirrorMode::kLeftRight, 160, 2);
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({1, 2}); });
  EXPECT_EQ(canvas.At(160, 2).character, 0xDE);
  pen = HalfBlockPen(6);
  // The assignment above replaced the whole pen, its mirror included, so the mirror is set again.
  pen.mirror = CentredMirror(MirrorMode::kTopBottom, 160, 2);
  DrawInto(canvas, pen, [](Drawing& d) { d.StrokeTo({100, 1}); });
  EXPECT_EQ(canvas.At(100, 1), (Cell{0xDF, 0x06}));
  // Two cell rows are four pixel rows, so pixel row 1 mirrors to row 4, the lower half of cell row
  // 2.
  EXPECT_EQ(canvas.At(100, 2), (Cell{0xDC, 0x06}));
}

}  // namespace
}  // namespace kolbrix
