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

// The colours and the font around a command that takes the whole screen and leaves the editing
// layout programmed again; then the editing screen.
void AroundWholeScreen(Context& ctx, void (*command)(Context&)) {
  PreserveColoursAndFont(ctx);
  command(ctx);
  RestoreColoursAndFont(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

}  // namespace

void WrappedFontEditor(Context& ctx) { AroundWholeScreen(ctx, FontEditor); }

void WrappedHelp(Context& ctx) { AroundWholeScreen(ctx, Help); }

void WrappedConfigScreen(Context& ctx) { AroundWholeScreen(ctx, ConfigScreen); }

void WrappedLoad(Context& ctx) {
  LoadCommand(ctx, "");
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

void WrappedLoadNamed(Context& ctx, const std::string& path) {
  LoadNamedFile(ctx, path);
  StatusRefresh(ctx);
  SetEditingMouseArea(ctx);
}

void WrappedSave(Context& ctx) { AroundWholeScreen(ctx, SaveCommand); }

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
