#include "blocks/erase.h"

#include "core/page.h"
#include "ui/keys.h"

namespace kolbrix {

void EraseBlock(Context& ctx, BlockContext& block) {
  FillRectangle(ctx, block, kBlankCell);
  ClearPromptRow(ctx);
  ShowCursor(ctx);
  DrawWindow(ctx);
  FlushKeys(ctx);
}

}  // namespace kolbrix
