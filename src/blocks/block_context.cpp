#include "blocks/block_context.h"

#include <algorithm>

#include "core/page.h"
#include "core/undo.h"
#include "page/page_buffer.h"
#include "state/window_view.h"
#include "ui/console.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {
// Every view the editor allows keeps the screen on page rows 0..margin; a row outside is
// skipped rather than read or written past the page, and so is a column.
bool OnPage(const Context& ctx, int row) { return row >= 0 && row <= ctx.page->MarginRow(); }
bool OnPageColumn(const Context& ctx, int column) {
  return column >= 1 && column <= ctx.page->Width();
}
}  // namespace

BlockContext MakeBlockContext(const Context& ctx) {
  BlockContext block;
  block.x1 = block.x2 = block.X = uint8_t(CursorScreenColumn(ctx));
  block.y1 = block.y2 = block.Y = ctx.state.cursorRow;
  block.savedTopRow = ctx.state.topRow;
  block.savedLeftColumn = ctx.state.leftColumn;
  block.Measure();
  return block;
}

int PageRowOnScreen(const Context& ctx, int y) { return ctx.state.topRow + y - 1; }
int PageColumnOnScreen(const Context& ctx, int x) { return PageColumnOf(ctx, x); }
int LastBlockColumn(const Context& ctx) { return std::max(1, ShownColumns(ctx)); }

void LoadBlock(Context& ctx, BlockContext& block) {
  for (int r = 1; r <= block.h; ++r) {
    const int row = PageRowOnScreen(ctx, block.y1 + r - 1);
    if (!OnPage(ctx, row)) continue;
    for (int c = 1; c <= block.w; ++c) {
      const int column = PageColumnOnScreen(ctx, block.x1 + c - 1);
      if (OnPageColumn(ctx, column)) block.buffer.At(c, r) = ctx.page->At(column, row);
    }
  }
}

void PlaceBlock(Context& ctx, const BlockContext& block, int X, int Y) {
  ChangingRows(ctx, ctx.state.topRow + Y - 1, ctx.state.topRow + Y + block.h - 2);
  for (int r = 1; r <= block.h; ++r) {
    const int row = ctx.state.topRow + Y + r - 2;
    if (!OnPage(ctx, row)) continue;
    for (int c = 1; c <= block.w; ++c) {
      const int column = PageColumnOnScreen(ctx, X + c - 1);
      if (OnPageColumn(ctx, column)) ctx.page->At(column, row) = block.buffer.At(c, r);
    }
  }
}

void WriteBlockBack(Context& ctx, const BlockContext& block) {
  PlaceBlock(ctx, block, block.x1, block.y1);
}

void FillRectangle(Context& ctx, const BlockContext& block, Cell cell) {
  ChangingRows(ctx, PageRowOnScreen(ctx, block.y1), PageRowOnScreen(ctx, block.y2));
  for (int y = block.y1; y <= block.y2; ++y) {
    const int row = PageRowOnScreen(ctx, y);
    if (!OnPage(ctx, row)) continue;
    for (int x = block.x1; x <= block.x2; ++x) {
      const int column = PageColumnOnScreen(ctx, x);
      if (OnPageColumn(ctx, column)) ctx.page->At(column, row) = cell;
    }
  }
}

void DrawBlockOnScreen(Context& ctx, const BlockContext& block, int X, int Y) {
  Cell* screen = ScreenCells(ctx);
  const int stride = ctx.state.screenColumns;
  for (int r = 1; r <= block.h; ++r) {
    Cell* line = screen + (Y + r - 2) * stride + (X - 1);
    for (int c = 1; c <= block.w; ++c) line[c - 1] = block.buffer.At(c, r);
  }
}

void DrawWindowAbovePrompt(Context& ctx) { DrawWindowRows(ctx, ctx.state.editRows - 1); }

void ClearPromptRow(Context& ctx) { ClearLine(ctx, ctx.state.editRows); }

void WritePrompt(Context& ctx, std::string_view text) {
  ClearPromptRow(ctx);
  WritePipe(ctx, text);
}

void HideCursor(Context& ctx) { SetCursorShape(ctx, kCursorHidden); }

void ShowCursor(Context& ctx) { SetCursorShape(ctx, ModeCursorShape(ctx)); }

}  // namespace kolbrix
