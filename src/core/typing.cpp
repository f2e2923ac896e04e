#include "core/typing.h"

#include "core/movement.h"
#include "core/undo.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kolbrix {

void TypeCharacter(Context& ctx, uint8_t character, bool allowWrap) {
  EditorState& s = ctx.state;
  ChangingRows(ctx, s.CursorPageRow(), s.CursorPageRow(), ChangeKind::kRun);
  Cell* row = ctx.page->Row(s.CursorPageRow());
  const int width = ctx.page->Width();
  const uint8_t last = row[width - 1].character;
  if (InsertOn(ctx) && (last == 0x00 || last == 0x20)) {
    const int from = s.cursorColumn - 1;
    MoveBytes(row + from, row + from + 1, std::size_t(width - 1 - from) * 2);
  }
  row[s.cursorColumn - 1] = Cell{character, s.DrawingAttribute()};
  if (s.cursorColumn < width) {
    ++s.cursorColumn;
  } else if (allowWrap && ctx.config.wrapCursorAtLastColumn) {
    NewLine(ctx);
  }
}

void EraseLeft(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.cursorColumn < 2) return;
  ChangingRows(ctx, s.CursorPageRow(), s.CursorPageRow());
  ctx.page->At(s.cursorColumn - 1, s.CursorPageRow()) = kBlankCell;
  --s.cursorColumn;
}

void Backspace(Context& ctx) {
  EraseLeft(ctx);
  if (InsertOn(ctx)) DeleteAtCursor(ctx);
}

void DeleteAtCursor(Context& ctx) {
  EditorState& s = ctx.state;
  ChangingRows(ctx, s.CursorPageRow(), s.CursorPageRow());
  Cell* row = ctx.page->Row(s.CursorPageRow());
  const int width = ctx.page->Width();
  const int from = s.cursorColumn;  // index of the cell right of the cursor
  CopyWords(row + from, row + from - 1, std::size_t(width - from));
  row[width - 1] = kBlankCell;
}

}  // namespace kolbrix
