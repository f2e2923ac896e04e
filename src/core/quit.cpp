#include "core/quit.h"

#include "assets/builtin_pictures.h"
#include "core/autosave_steps.h"
#include "core/page_files.h"
#include "state/program_end.h"
#include "core/status_line.h"
#include "core/unsaved_pages.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr int64_t kClosingHoldMicros = 2'000'000;

// Presses of either button the driver counted since the last look.
int TakeAnyPresses(MouseDriver& mouse) {
  return mouse.TakePresses(0).count + mouse.TakePresses(1).count;
}

}  // namespace

// A button still held from answering a question is no click: only presses made while the screen
// shows count.
void HoldLastScreen(Context& ctx, int64_t micros) {
  Pc& pc = ctx.pc;
  const int64_t until = pc.NowMicros() + micros;
  TakeAnyPresses(pc.mouse);
  try {
    while (pc.NowMicros() < until) {
      WaitRetrace(ctx);
      if (KeyWaiting(ctx) || PasteWaiting(ctx) || TakeAnyPresses(pc.mouse) > 0) return;
    }
  } catch (const HostClosed&) {
  }
}

void Quit(Context& ctx) {
  SetCursorShape(ctx, kCursorHidden);
  ClearLine(ctx, ctx.state.editRows);
  if (const int pages = PagesWithUnsavedChanges(ctx)) {
    ClearLine(ctx, ctx.state.editRows - 1);
    WritePipe(ctx, "|15" + std::to_string(pages) +
                       (pages == 1 ? "|07 page has" : "|07 pages have") +
                       " changes that were never saved");
    GotoCell(ctx, 1, ctx.state.editRows);
  }
  if (ctx.config.systemBeeps) Beep(ctx, 1000, 100);
  WritePipe(ctx, "|15Ar|07e yo|15u su|07re you w|15ant t|07o Quit? ");
  if (!AskYesNo(ctx, kAskPlain, kAskHighlight)) {
    SetCursorShape(ctx, kCursorUnderline);
    SetTextAttribute(ctx, 0x07);
    StatusRefresh(ctx);
    return;
  }
  ctx.page.reset();
  ctx.pc.vga.SetMode3();
  SetCursorShape(ctx, kCursorHidden);
  ctx.pc.vga.SetBlink(true);
  GotoCell(ctx, 1, 23);
  SetCursorShape(ctx, kCursorUnderline);
  // Stays on the screen after the program has ended.
  const std::span<const Cell> closing = ClosingPicture();
  CopyWords(closing.data(), ScreenCells(ctx), closing.size());
  ErasePageFiles(ctx);
  AutosaveForget(ctx);
  SetTextAttribute(ctx, 0x07);
  // A screen that goes with the program shows the closing picture until a key, a click or two
  // seconds.
  if (ctx.pc.KeepScreen()) HoldLastScreen(ctx, kClosingHoldMicros);
  throw ProgramExit{0};
}

}  // namespace kolbrix
