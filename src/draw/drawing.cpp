/*
 * Turns strokes, shapes and fills into cell changes held in a CellEdit. Strokes and shapes go
 * point by point through Plot, which adds the mirror images and drops points off the grid; Fill
 * finds a region for each image of its seed and goes straight to PaintAt, where the cells are set.
 * Later calls build on the cells of earlier ones, but a fill looks for its regions in the
 * untouched grid.
 */
#include "draw/drawing.h"

#include <algorithm>

#include "draw/brush.h"
#include "draw/flood_fill.h"
#include "draw/glyph_mirror.h"
#include "draw/half_blocks.h"
#include "draw/shading.h"

namespace kolbrix {

Drawing::Drawing(const CellGrid& grid, const Pen& pen)
    : edit_(grid), pen_(pen), mirror_(pen.InPixels() ? PixelMirror(pen.mirror) : pen.mirror) {}

bool Drawing::Inside(Point p) const {
  const CellGrid& grid = edit_.Grid();
  // With half blocks y counts pixels: 25 cell rows take y up to 50.
  const int height = pen_.InPixels() ? PixelRowsOf(grid.Height()) : grid.Height();
  return p.x >= 1 && p.x <= grid.Width() && p.y >= 1 && p.y <= height;
}

void Drawing::StrokeTo(Point p) {
  if (!last_) {
    Dab(p);
  } else {
    const std::vector<Point> line = LinePoints(*last_, p);
    // Point 0 is where the last call ended and is dabbed already; a repeated point therefore adds
    // nothing.
    for (std::size_t i = 1; i < line.size(); ++i) Dab(line[i]);
  }
  last_ = p;
}

void Drawing::DrawShape(Shape shape, Point a, Point b) {
  for (const Point p : ShapePoints(shape, a, b)) Plot(p);
}

void Drawing::Fill(Point seed) {
  const CellGrid& grid = edit_.Grid();
  // Regions of the grid as it was are equal or apart: an image inside one filled already is
  // filled with it.
  std::vector<std::vector<Point>> filled;
  const auto filledAlready = [&filled](Point p) {
    return std::any_of(filled.begin(), filled.end(), [p](const std::vector<Point>& region) {
      return std::find(region.begin(), region.end(), p) != region.end();
    });
  };
  for (const MirroredPoint& image : MirroredPoints(seed, mirror_)) {
    if (!Inside(image.point) || filledAlready(image.point)) continue;
    filled.push_back(pen_.InPixels() ? FloodPixelRegion(grid, image.point, pen_.blink)
                                     : FloodRegion(grid, image.point));
    // The image's flags go with its region's points. Plot would mirror them a second time, onto
    // cells that need not belong to a region.
    for (const Point p : filled.back()) PaintAt({p, image.leftRight, image.topBottom});
  }
}

bool Drawing::ColourChanged() const {
  if (!pen_.InPixels()) return false;
  const uint8_t colour = pen_.foreground & 0x0F;
  // With blink on and pen colour 12, a lower pixel of 9 forced to 1 is neither what it was nor 12,
  // so the answer is true.
  for (const CellChange& change : edit_.Changes().cells) {
    const PixelPair before = ReadPixels(change.before, pen_.blink), after = ReadPixels(change.after, pen_.blink);
    // A pixel painted shows the pen's colour; one left alone shows what it did, or had to change.
    if (after.upper != before.upper && after.upper != colour) return true;
    if (after.lower != before.lower && after.lower != colour) return true;
  }
  return false;
}

void Drawing::Dab(Point centre) {
  for (const Point p : BrushPoints(centre, pen_.size)) Plot(p);
}

void Drawing::Plot(Point p) {
  for (const MirroredPoint& image : MirroredPoints(p, mirror_))
    if (Inside(image.point)) PaintAt(image);
}

void Drawing::PaintAt(const MirroredPoint& at) {
  const int column = at.point.x;
  switch (pen_.paint) {
    case Paint::kCharacter: {
      uint8_t character = pen_.character;
      // An image across both axes passes through both tables: ┌ becomes ┐, then ┘.
      if (at.leftRight) character = MirrorLeftRight(character);
      if (at.topBottom) character = MirrorTopBottom(character);
      edit_.Set(column, at.point.y, {character, pen_.DrawingAttribute()});
      return;
    }
    case Paint::kHalfBlock: {
      const int row = CellRowOfPixel(at.point.y);
      // Reads the edit and not the grid, so a pixel painted earlier in the other half of the cell
      // is kept.
      const HalfBlockCell painted =
          PaintPixel(edit_.Get(column, row), IsLowerPixel(at.point.y), pen_.foreground, pen_.blink);
      edit_.Set(column, row, painted.cell);
      return;
    }
    case Paint::kShadeUp:
    case Paint::kShadeDown:
      // One step per stroke: the brush covers a cell many times as it moves.
      if (edit_.Touched(column, at.point.y)) return;
      edit_.Set(column, at.point.y,
                Shade(edit_.Get(column, at.point.y), pen_.paint == Paint::kShadeUp ? 1 : -1,
                      pen_.DrawingAttribute()));
      return;
    case Paint::kColour:
      // Recolouring a cell twice gives the same result as once, so this needs no Touched check.
      edit_.Set(column, at.point.y,
                Recolour(edit_.Get(column, at.point.y), pen_.colourParts, pen_.foreground, pen_.background));
      return;
  }
}

}  // namespace kolbrix
