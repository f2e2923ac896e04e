#include "blocks/fill.h"

#include "core/char_prompt.h"
#include "core/page.h"
#include "core/status_line.h"
#include "ui/console.h"
#include "ui/pipe_text.h"

namespace kolbrix {

namespace {
constexpr char kFillPrompt[] = "|15Fil|07l Area|08 - |15Ent|07er character to us|07e : ";
}  // namespace

void FillBlock(Context& ctx, BlockContext& block) {
  GotoCell(ctx, 1, ctx.state.editRows);
  SetTextAttribute(ctx, 0x07);
  ClearToEndOfLine(ctx);
  WritePipe(ctx, kFillPrompt);
  const uint8_t c = CharPrompt(ctx);
  // Enter, Esc and the extended keys that give no character cancel the fill.
  if (c != 0 && c != kEnter && c != kEscape) FillRectangle(ctx, block, Cell{c, ctx.state.DrawingAttribute()});
  ClearPromptRow(ctx);
  ctx.state.cursorColumn = uint16_t(PageColumnOnScreen(ctx, block.x1));
  ctx.state.cursorRow = block.y1;
  StatusRefresh(ctx);
  DrawWindow(ctx);
}

}  // namespace kolbrix
