#pragma once
#include <cstdint>
#include <optional>

#include "draw/colour_brush.h"
#include "draw/mirror.h"

namespace kolbrix {

// The editor's tools: typing, the brushes, the shapes and the fill.
enum class Tool : uint8_t {
  kTyping,
  kBrush,      // the current character, a square of cells
  kHalfBlock,  // half-block pixels, a square of pixels
  kShade,      // one shade up (or down) per pass
  kColour,     // the colours only
  kLine,
  kRectangle,
  kEllipse,
  kFill,
};

// A place on the page the keyboard marked: a cell, and which of its pixels for the tools that
// draw in half blocks.
struct PagePlace {
  int column = 1, pageRow = 1;
  bool lower = false;
  friend bool operator==(PagePlace, PagePlace) = default;
};

// The tool chosen and what it draws with, kept while the editor runs. Typing is the tool at
// start, and behaves as if there were no tools.
struct ToolState {
  Tool tool = Tool::kTyping;
  int brushSize = 1;
  MirrorMode mirror = MirrorMode::kOff;
  // The axes as Mirror keeps them (a column or row plus its image); 0: the page's middle.
  int axisColumnSum = 0, axisRowSum = 0;
  bool filled = false;   // rectangles and ellipses
  bool inPixels = false;  // lines, rectangles, ellipses and the fill in half-block pixels
  bool shadeDown = false;
  ColourParts colourParts = ColourParts::kBoth;
  uint8_t character = 0xDB;  // what the brush, the shapes and the fill put down
  // The pixel cursor: the cursor cell's lower pixel rather than its upper one.
  bool lowerPixel = false;
  // Where the pointer was when the pixel cursor last followed it (its cell, 0-based, and half),
  // so that only a pointer that moves moves it.
  int pointerColumn = -1, pointerRow = -1;
  bool pointerLower = false;
  // The first corner of a shape drawn with the keyboard, while one is marked.
  std::optional<PagePlace> corner;
  // The last stroke could not keep a colour a cell's other pixel had (two bright colours in one
  // cell while attribute bit 7 blinks).
  bool colourChanged = false;

  bool DrawingToolChosen() const { return tool != Tool::kTyping; }
};

}  // namespace kolbrix
