#include "blocks/block_menu.h"

#include "blocks/block_float.h"
#include "blocks/copy_out.h"
#include "blocks/erase.h"
#include "blocks/fill.h"
#include "blocks/outline.h"
#include "blocks/pan.h"
#include "blocks/replace.h"
#include "core/status_line.h"
#include "text/upper_case.h"
#include "ui/keys.h"
#include "ui/menu_entries.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {
constexpr char kMenu[] =
    "|15Blo|07ck |15Comm|07ands: |08[|15E|08]|07rase  |08[|15C|08]|07opy  |08[|15M|08]|07ove  "
    "|08[|15F|08]|07ill  |08[|15O|08]|07utline  |08[|15P|08]|07an  |08[|15R|08]|07eplace";

using BlockCommand = void (*)(Context&, BlockContext&);

// Copy also puts the block on the system clipboard, as text, for other programs.
void CopyBlockAlsoOut(Context& ctx, BlockContext& block) {
  ctx.pc.CopyOut(BlockText(ctx, block));
  CopyBlock(ctx, block);
}

BlockCommand CommandFor(uint8_t character) {
  switch (UpperCase(character)) {
    case 'E': return EraseBlock;
    case 'C': return CopyBlockAlsoOut;
    case 'A': return CopyBlockOutAsAnsi;  // not on the menu's row, which has no room
    case 'M': return MoveBlock;
    case 'F': return FillBlock;
    case 'O': return OutlineBlock;
    case 'P': return PanBlock;
    case 'R': return ReplaceInBlock;
    default: return nullptr;
  }
}
}  // namespace

void BlockMenu(Context& ctx, BlockContext& block) {
  WritePrompt(ctx, kMenu);
  Clicks clicks(ctx);
  for (;;) {
    const uint8_t character = ReadMenuCharacter(ctx, clicks, {{kMenu, 1, ctx.state.editRows}});
    block.keyCode = character;
    if (BlockCommand command = CommandFor(character)) {
      command(ctx, block);
      ShowCursor(ctx);
      return;
    }
    if (character == kEscape) {
      ClearPromptRow(ctx);
      WaitRetrace(ctx);
      StatusRefresh(ctx);
      ShowCursor(ctx);
      return;
    }
  }
}

}  // namespace kolbrix
