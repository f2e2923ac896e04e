#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "draw/cell_edit.h"
#include "draw/colour_brush.h"
#include "draw/mirror.h"
#include "draw/point.h"
#include "draw/shapes.h"

namespace kolbrix {

// What a brush, shape or fill puts where it passes.
enum class Paint : uint8_t {
  kCharacter,  // the current character in the drawing colour
  kHalfBlock,  // half-block pixels in the foreground colour; points are pixels
  kShadeUp,    // one shade up in the drawing colour, once per cell a stroke passes
  kShadeDown,
  kColour,     // the drawing colour, as `colourParts` says; the characters stay
};

// The tool's settings, taken from the editor when a stroke or shape starts.
struct Pen {
  Paint paint = Paint::kCharacter;
  uint8_t character = 0xDB;
  uint8_t foreground = 7, background = 0;
  ColourParts colourParts = ColourParts::kBoth;
  bool blink = false;  // attribute bit 7 blinks: backgrounds are 0..7
  int size = 1;        // the brush's square, 1..9 cells or pixels
  Mirror mirror;       // axes in cells; pixels are mirrored across the same lines

  uint8_t DrawingAttribute() const { return Attribute(foreground, background); }
  bool InPixels() const { return paint == Paint::kHalfBlock; }
};

// One stroke, shape or fill on a grid, as one change: it builds a CellEdit and leaves the grid
// alone, so the caller shows it, or applies Changes() as one undo step. Points are cells, or
// half-block pixels (1..Width() by 1..2 Height()) with the half-block paint; points outside the
// grid draw nothing. Every point drawn is drawn again at its mirror images, a character turned
// to its mirror image there.
class Drawing {
 public:
  Drawing(const CellGrid& grid, const Pen& pen);

  // The first call dabs the brush at p; each later one dabs it at every point of the line from
  // the point before, so a fast drag leaves no gaps.
  void StrokeTo(Point p);
  // The shape's points, one point wide whatever the brush size.
  void DrawShape(Shape shape, Point a, Point b);
  // The region of `seed` (cells equal to it; with half blocks, pixels of its colour) painted.
  void Fill(Point seed);

  const CellEdit& Edit() const { return edit_; }
  ChangeList Changes() const { return edit_.Changes(); }
  // Half blocks without bright backgrounds: a pixel the tool did not paint had to change colour.
  bool ColourChanged() const;

 private:
  bool Inside(Point p) const;
  void Dab(Point centre);
  void Plot(Point p);
  void PaintAt(const MirroredPoint& at);

  CellEdit edit_;
  Pen pen_;
  Mirror mirror_;  // in the points' own units
  std::optional<Point> last_;
};

}  // namespace kolbrix
