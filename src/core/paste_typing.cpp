#include "core/paste_typing.h"

#include <algorithm>
#include <deque>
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

// A line on the status row about the paste, until a key.
void ShowPasteLine(Context& ctx, const std::string& text) {
  DrawWindow(ctx);  // the paste shows above the message
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, ctx.state.StatusRow());
  SetCursorShape(ctx, kCursorHidden);
  WritePipe(ctx, text);
  SetTextAttribute(ctx, 0x07);
  // The key that ends the message is left for the editing loop: nothing typed is lost.
  while (!KeyWaiting(ctx) && !PasteWaiting(ctx)) WaitRetrace(ctx);
  ClearLine(ctx, ctx.state.StatusRow());  // the status line leaves the cells between its fields
  SetCursorShape(ctx, kCursorUnderline);
}

void ShowStandIns(Context& ctx, int count) {
  ShowPasteLine(ctx, "|15" + std::to_string(count) +
                         (count == 1 ? "|07 pasted character has" : "|07 pasted characters have") +
                         " no code page 437 form: typed as |15?");
}

void ShowLinesLeftOut(Context& ctx, int count) {
  ShowPasteLine(ctx, "|15" + std::to_string(count) +
                         (count == 1 ? "|07 pasted line did" : "|07 pasted lines did") +
                         " not fit below the page's last row: not typed");
}

// The lines of what is left of a paste: a line break at its very end starts none.
int LinesIn(const std::deque<uint8_t>& rest) {
  if (rest.empty()) return 0;
  const int breaks = int(std::count(rest.begin(), rest.end(), kEnter));
  return breaks + (rest.back() == kEnter ? 0 : 1);
}

// A paste that goes on past the page's last row grows the page downwards, by as many rows as
// its remaining line breaks need at once (up to the largest page), as part of the paste's step.
void MakeRoomBelow(Context& ctx, const std::deque<uint8_t>& rest) {
  PageBuffer& page = *ctx.page;
  if (ctx.state.CursorPageRow() < page.Rows() || page.Rows() >= kMaxPageRows) return;
  const auto breaks = std::count(rest.begin(), rest.end(), kEnter);
  const int rows = int(std::min<std::ptrdiff_t>(kMaxPageRows, page.Rows() + 1 + breaks));
  ChangingSize(ctx, ChangeKind::kRun);
  page.Resize(page.Width(), rows);
}

}  // namespace

void TypePasted(Context& ctx) {
  Keyboard& keyboard = ctx.pc.keyboard;
  if (!ctx.pasting) {
    EndChange(ctx);  // what was typed before is a step of its own
    ctx.pasting = true;
  }
  ctx.state.idleCount = 0;
  int linesLeftOut = 0;
  for (int i = 0; i < kPasteBatch && !keyboard.pasted.empty(); ++i) {
    const uint8_t c = keyboard.pasted.front();
    keyboard.pasted.pop_front();
    if (c == kEnter) MakeRoomBelow(ctx, keyboard.pasted);
    if (c == kEnter && ctx.state.CursorPageRow() == ctx.page->Rows()) {
      // The largest page has no row below for the rest: it is left out, and said, rather than
      // typed over the last row's end.
      linesLeftOut = LinesIn(keyboard.pasted);
      keyboard.pasted.clear();
      break;
    }
    if (c == kEnter) {
      NewLine(ctx);
    } else if (c == kTab) {
      TabForward(ctx);
    } else {
      // A character in the last column wraps onto the next row when the option says so.
      const bool wraps =
          ctx.state.cursorColumn == ctx.page->Width() && ctx.config.wrapCursorAtLastColumn;
      if (wraps && !keyboard.pasted.empty()) MakeRoomBelow(ctx, keyboard.pasted);
      TypeCharacter(ctx, c);
    }
  }
  if (!keyboard.pasted.empty()) return;
  EndChange(ctx);
  ctx.pasting = false;
  if (const int standIns = std::exchange(keyboard.pastedStandIns, 0)) ShowStandIns(ctx, standIns);
  if (linesLeftOut) ShowLinesLeftOut(ctx, linesLeftOut);
}

}  // namespace kolbrix
