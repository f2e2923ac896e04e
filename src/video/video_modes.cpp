#include "video/video_modes.h"

#include "ui/mouse.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {
constexpr VideoModeInfo kModes[4] = {
    {80, 24, kCursorUnderline},
    {80, 49, kCursorUnderline},
    {132, 24, kCursorUnderline},
    {132, 42, kCursorBlock},
};
}  // namespace

const VideoModeInfo& VideoModeTable(int videoMode) { return kModes[(videoMode - 1) & 3]; }

uint16_t ModeCursorShape(const Context& ctx) {
  return VideoModeTable(ctx.state.videoMode).cursorShape;
}

void BrightBackgrounds(Context& ctx) { ctx.pc.vga.SetBlink(false); }

void ProgramVideoMode(Context& ctx) {
  SetCursorShape(ctx, kCursorUnderline);
  Vga& vga = ctx.pc.vga;
  switch (ctx.state.videoMode) {
    case 1:
      vga.SetMode3();
      SelectNarrowCells(ctx);
      break;
    case 2:
      vga.SetMode3();
      vga.LoadBios8x8Font();
      break;
    case 3:
      vga.SetVesaMode(0x109);
      break;
    default:
      vga.SetVesaMode(0x10A);
      break;
  }
  if (ctx.state.videoMode == 4) SetCursorShape(ctx, kCursorBlock);
  BrightBackgrounds(ctx);
}

void NextVideoMode(Context& ctx) {
  EditorState& s = ctx.state;
  s.videoMode = uint8_t(s.videoMode >= 4 ? 1 : s.videoMode + 1);
  ProgramVideoMode(ctx);
  const VideoModeInfo& mode = VideoModeTable(s.videoMode);
  s.screenColumns = uint8_t(mode.columns);
  s.editRows = uint8_t(mode.editRows);
  if (s.videoMode >= 3) s.sidePaneRow = s.sidePaneColumn = 1;  // the caller draws the pane
  s.cursorColumn = 1, s.cursorRow = 1, s.topRow = 1, s.leftColumn = 1;
}

void CapturePaletteStep(Context& ctx) {
  CaptureWorkingPalette(ctx);
  BackupPalette(ctx);
}

void RestorePaletteStep(Context& ctx) {
  RestorePalette(ctx);
  ApplyWorkingPalette(ctx);
}

void SaveFontStep(Context& ctx) {
  if (ctx.state.videoMode == 1) CaptureWorkingFont(ctx);
}

void RestoreFontStep(Context& ctx) {
  if (ctx.state.videoMode == 1) ApplyWorkingFont(ctx);
}

void PreserveColoursAndFont(Context& ctx) {
  CapturePaletteStep(ctx);
  SaveFontStep(ctx);
}

void RestoreColoursAndFont(Context& ctx) {
  RestoreFontStep(ctx);
  RestorePaletteStep(ctx);
}

}  // namespace kolbrix
