#include "help/help.h"

#include "core/mode_switch.h"
#include "help/help_navigation.h"
#include "help/help_pages.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kolbrix {

void Help(Context& ctx) {
  int page = 1;
  Vga& vga = ctx.pc.vga;
  vga.SetMode3();
  SelectNarrowCells(ctx);
  vga.SetBlink(false);
  ShowHelpFrontPage(ctx, page, true);

  KeyCode key = 0;
  while (key != kEscape) {
    FlushKeys(ctx);
    DrawHelpSection(ctx, page);
    key = ReadKeyCode(ctx);
    const std::optional<int> next = HelpPageForKey(key, page);
    if (!next) continue;
    page = *next;
    if (page == 1) {
      ShowHelpFrontPage(ctx, page, false);
    } else {
      ShowHelpTopicPage(ctx, page);
    }
  }

  ReenterVideoMode(ctx);
}

}  // namespace kolbrix
