#include "config/config_screen.h"

#include <array>

#include "assets/picture_data.h"
#include "config/config_file.h"
#include "config/config_keys.h"
#include "config/config_values.h"
#include "config/message_panel.h"
#include "core/mode_switch.h"
#include "ui/failure_line.h"
#include "pc/scan_codes.h"
#include "text/upper_case.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "video/scratch_picture.h"

namespace kolbrix {

namespace {

constexpr char kScratchName[] = "config.adf";

void ShowScreen(Context& ctx) {
  ctx.pc.vga.SetMode3();
  ctx.pc.vga.SetBlink(false);
  SelectNarrowCells(ctx);
  ShowScratchPicture(ctx, kScratchName, picture_data::ConfigScreen(), true, true);
  SetCursorShape(ctx, kCursorHidden);
}

// Saves, and says so over the screen for two seconds; keys pressed meanwhile are dropped.
void SaveWithMessage(Context& ctx) {
  if (const std::string failure = SaveConfig(ctx); !failure.empty())
    return ShowFailureLine(ctx, 25, "Not saved", failure, "", "");
  std::array<Cell, 80 * 25> under;
  const Cell* screen = ScreenCells(ctx);
  std::copy_n(screen, under.size(), under.begin());
  MessagePanel(ctx, 17, 9, 3);
  WriteAt(ctx, 29, 13, "Configuration File Saved", 15, 7, 80);
  Beep(ctx, 1000, 100);
  ctx.pc.Delay(2000);
  std::copy(under.begin(), under.end(), ScreenCells(ctx));
  FlushKeys(ctx);
}

}  // namespace

void ConfigScreen(Context& ctx) {
  LoadConfig(ctx);  // what was not saved before is dropped
  ShowScreen(ctx);
  bool finished = false;
  while (!finished) {
    DrawConfigValues(ctx);
    uint8_t character = 0, scan = 0;
    ReadKeyPair(ctx, character, scan);
    const uint8_t key = UpperCase(character);
    if (key == kEscape) {
      finished = true;
    } else {
      ConfigOptionKey(ctx, key);
    }
    if (character == 0 && scan == kScanAltS) SaveWithMessage(ctx);
  }
  if (const std::string failure = SaveConfig(ctx); !failure.empty())
    ShowFailureLine(ctx, 25, "Not saved", failure, "", "");
  RestoreVideoMode(ctx);
}

}  // namespace kolbrix
