#include <algorithm>
#include <memory>

#include "core/movement.h"
#include "core/page_files.h"
#include "core/pages.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kolbrix {

void DrawSidePane(Context& ctx) {
  EditorState& s = ctx.state;
  if (s.videoMode < 3) return;
  auto file = std::make_unique<PageBuffer>();
  ReadPageRecords(ctx, PageFileName(2), *file);
  // Kept inside the page file's rows and columns whatever the state says.
  const int column = std::clamp<int>(s.sidePaneColumn, 1, kSidePaneLastColumn);
  const int firstRow = std::clamp<int>(s.sidePaneRow, 1, std::max(1, kPageFileRows - s.editRows));
  Cell* screen = ScreenCells(ctx);
  for (int i = 1; i <= s.editRows && firstRow + i - 1 < kPageFileRows; ++i) {
    const Cell* source = file->Row(firstRow + i - 1) + (column - 1);
    MoveBytes(source, screen + (i - 1) * s.screenColumns + 81, kSidePaneWidth * 2);
  }
}

bool SidePaneKeys(const Context& ctx) { return ctx.state.videoMode >= 3 && ScrollOn(ctx); }

void ScrollSidePane(Context& ctx, int columns, int rows) {
  EditorState& s = ctx.state;
  if (columns < 0 && s.sidePaneColumn > 1) --s.sidePaneColumn;
  if (columns > 0 && s.sidePaneColumn < kSidePaneLastColumn) ++s.sidePaneColumn;
  if (rows < 0 && s.sidePaneRow > 1) --s.sidePaneRow;
  if (rows > 0 && s.editRows + s.sidePaneRow < 401) ++s.sidePaneRow;
  DrawSidePane(ctx);
}

void ArrowLeft(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, -1, 0) : MoveLeft(ctx); }
void ArrowRight(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 1, 0) : MoveRight(ctx); }
void ArrowUp(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, -1) : MoveUp(ctx); }
void ArrowDown(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, 1) : MoveDown(ctx); }

}  // namespace kolbrix
