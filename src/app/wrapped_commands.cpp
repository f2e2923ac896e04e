#include "app/wrapped_commands.h"

#include "config/config_screen.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/quick_palette.h"
#include "core/status_line.h"
#include "editors/font_editor.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "help/help.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

bool InModeOne(const Context& ctx) { return ctx.state.videoMode == 1; }

void CaptureFontInModeOne(Context& ctx) {
  if (InModeOne(ctx)) CaptureWorkingFont(ctx);
}

void ApplyFontInModeOne(Context& ctx) {
  if (InModeOne(ctx)) ApplyWorkingFont(ctx);
}

// ALT-H and ALT-K share their steps; help re-enters the mode, the configuration screen does not.
void AroundFullScreenDialog(Context& ctx, void (*dialog)(Context&), bool reenterMode,
                            bool narrowCellsInEveryMode) {
  CaptureWorkingPalette(ctx);
  CaptureFontInModeOne(ctx);
  BackupPalette(ctx);
  dialog(ctx);
  if (reenterMode) ReenterVideoMode(ctx);
  RestorePalette(ctx);
  ApplyFontInModeOne(ctx);
  ApplyWorkingPalette(ctx);
  if (narrowCellsInEveryMode || InModeOne(ctx)) SelectNarrowCells(ctx);
  BrightBackgrounds(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

// The editor draws glyphs in the 80x25 mode's cells; elsewhere the user is told so instead of
// the key doing nothing, until a key is pressed, which is then discarded.
void RefuseFontEditor(Context& ctx) {
  const int row = ctx.state.editRows;
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  WritePipe(ctx, "|15The font editor works in 80x25 only|07 - press a key");
  FlushKeys(ctx);
  uint8_t character, scan;
  ReadKeyPair(ctx, character, scan);
  FlushKeys(ctx);
  ClearLine(ctx, row);
  StatusRefresh(ctx);
}

}  // namespace

void WrappedFontEditor(Context& ctx) {
  if (!InModeOne(ctx)) return RefuseFontEditor(ctx);
  CapturePaletteStep(ctx);
  CaptureWorkingFont(ctx);
  SetTextAttribute(ctx, 0x07);
  ClearScreen(ctx);
  ApplyWorkingFont(ctx);
  FontEditor(ctx);
  CaptureWorkingFont(ctx);  // keeps the edited font
  ctx.pc.vga.SetMode3();
  ApplyWorkingFont(ctx);
  BrightBackgrounds(ctx);
  SelectNarrowCells(ctx);
  ClearScreen(ctx);
  RestorePaletteStep(ctx);
  CaptureWorkingPalette(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

void WrappedHelp(Context& ctx) { AroundFullScreenDialog(ctx, Help, true, false); }

void WrappedConfigScreen(Context& ctx) { AroundFullScreenDialog(ctx, ConfigScreen, false, true); }

namespace {
template <typename Load>
void AroundLoad(Context& ctx, Load load) {
  CaptureFontInModeOne(ctx);
  SetTextAttribute(ctx, 0x07);
  load();
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}
}  // namespace

void WrappedLoad(Context& ctx) {
  AroundLoad(ctx, [&] { LoadCommand(ctx, ""); });
}

void WrappedLoadNamed(Context& ctx, const std::string& path) {
  AroundLoad(ctx, [&] { LoadNamedFile(ctx, path); });
}

void WrappedSave(Context& ctx) {
  CapturePaletteStep(ctx);
  CaptureFontInModeOne(ctx);
  SaveCommand(ctx);
  ApplyFontInModeOne(ctx);
  RestorePaletteStep(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

void WrappedSelectScreenColors(Context& ctx) {
  SelectScreenColors(ctx);
  SetEditingMouseArea(ctx);
}

void WrappedSwitchPage(Context& ctx) {
  SwitchPage(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

}  // namespace kolbrix
