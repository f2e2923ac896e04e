#include "core/paste_typing.h"

#include <string>
#include <utility>

#include "core/movement.h"
#include "core/page.h"
#include "core/typing.h"
#include "core/undo.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

void ShowStandIns(Context& ctx, int count) {
  const std::string number = std::to_string(count);
  const bool one = count == 1;
  DrawWindow(ctx);  // the paste shows above the message
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, ctx.state.StatusRow());
  SetCursorShape(ctx, kCursorHidden);
  WritePipe(ctx, "|15" + number + (one ? "|07 pasted character has" : "|07 pasted characters have") +
                     " no code page 437 form: typed as |15?");
  SetTextAttribute(ctx, 0x07);
  // The key that ends the message is left for the editing loop: nothing typed is lost.
  while (!KeyWaiting(ctx) && !PasteWaiting(ctx)) WaitRetrace(ctx);
  ClearLine(ctx, ctx.state.StatusRow());  // the status line leaves the cells between its fields
  SetCursorShape(ctx, kCursorUnderline);
}

}  // namespace

void TypePasted(Context& ctx) {
  Keyboard& keyboard = ctx.pc.keyboard;
  if (!ctx.pasting) {
    EndChange(ctx);  // what was typed before is a step of its own
    ctx.pasting = true;
  }
  ctx.state.idleCount = 0;
  for (int i = 0; i < kPasteBatch && !keyboard.pasted.empty(); ++i) {
    const uint8_t c = keyboard.pasted.front();
    keyboard.pasted.pop_front();
    if (c == kEnter) {
      NewLine(ctx);
    } else if (c == kTab) {
      TabForward(ctx);
    } else {
      TypeCharacter(ctx, c);
    }
  }
  if (!keyboard.pasted.empty()) return;
  EndChange(ctx);
  ctx.pasting = false;
  if (const int standIns = std::exchange(keyboard.pastedStandIns, 0)) ShowStandIns(ctx, standIns);
}

}  // namespace kolbrix
