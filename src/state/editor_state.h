#pragma once
#include <cstdint>
#include <string>

namespace kolbrix {

// The variables several commands share, with their start values.
struct EditorState {
  uint16_t topRow = 1;
  uint16_t leftColumn = 1;  // page column shown on screen column 1
  uint16_t cursorColumn = 1;  // the page column
  bool swapAvailable = false;
  uint8_t cursorRow = 1;
  uint8_t foreground = 7;
  uint8_t background = 0;
  uint8_t screenColumns = 80;
  uint8_t editRows = 24;
  uint8_t charSet = 1;
  uint8_t videoMode = 1;
  uint8_t pageNumber = 1;
  bool dragMode = false;
  bool rulerOn = false;
  uint8_t keyChar = 0;
  uint8_t keyScan = 0;
  uint16_t lastUsedRow = 0;
  uint16_t sidePaneColumn = 1;
  uint16_t sidePaneRow = 1;
  uint32_t idleCount = 0;
  std::string commandLine;
  bool mousePresent = false;
  // The editing window was last drawn over all 132 columns (a page wider than 80): when that
  // changes, what lies beside the window is drawn again.
  bool wideWindowDrawn = false;

  // The page row under the cursor.
  int CursorPageRow() const { return topRow + cursorRow - 1; }
  int StatusRow() const { return editRows + 1; }
  uint8_t DrawingAttribute() const { return uint8_t(foreground + 16 * background); }
};

}  // namespace kolbrix
