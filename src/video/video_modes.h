#pragma once
#include "state/context.h"

namespace kolbrix {

struct VideoModeInfo {
  int columns;
  int editRows;
  uint16_t cursorShape;
};
// videoMode 1..4: 80x25, 80x50, 132x25, 132x43.
const VideoModeInfo& VideoModeTable(int videoMode);
// The cursor shape of the current mode, for "showing the cursor".
uint16_t ModeCursorShape(const Context& ctx);

// Advances `videoMode` (4 wraps to 1) and programs it; cursor and view go home. The caller
// draws what the new screen shows (the side pane of the 132-column layouts, the status line).
void NextVideoMode(Context& ctx);
// Programs the display for the current `videoMode` as NextVideoMode does, and only that: the
// cursor, the view and the side pane keep their places.
void ProgramVideoMode(Context& ctx);

// The wrapping steps around a mode change or a full-screen dialog.
void CapturePaletteStep(Context& ctx);  // CaptureWorkingPalette, BackupPalette
void RestorePaletteStep(Context& ctx);  // RestorePalette, ApplyWorkingPalette
void SaveFontStep(Context& ctx);        // CaptureWorkingFont in mode 1
void RestoreFontStep(Context& ctx);     // ApplyWorkingFont in mode 1
void PreserveColoursAndFont(Context& ctx);
void RestoreColoursAndFont(Context& ctx);

// Attribute bit 7 selects bright backgrounds instead of blinking.
void BrightBackgrounds(Context& ctx);

}  // namespace kolbrix
