#include "blocks/pan.h"

#include <algorithm>

#include "core/page.h"
#include "core/status_line.h"
#include "pc/scan_codes.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kolbrix {

void RotateRows(BlockContext& block, int direction) {
  if (block.h < 2) return;
  Cell* first = block.buffer.Row(1);
  for (int c = 0; c < block.w; ++c) {
    // Column c of the block, one cell per buffer row.
    auto cell = [&](int r) -> Cell& { return first[std::size_t(r) * kBlockBufferColumns + std::size_t(c)]; };
    if (direction < 0) {
      const Cell top = cell(0);
      for (int r = 0; r < block.h - 1; ++r) cell(r) = cell(r + 1);
      cell(block.h - 1) = top;
    } else {
      const Cell bottom = cell(block.h - 1);
      for (int r = block.h - 1; r > 0; --r) cell(r) = cell(r - 1);
      cell(0) = bottom;
    }
  }
}

void RotateColumns(BlockContext& block, int direction) {
  for (int r = 1; r <= block.h; ++r) {
    Cell* row = block.buffer.Row(r);
    if (direction < 0) {
      std::rotate(row, row + 1, row + block.w);
    } else {
      std::rotate(row, row + block.w - 1, row + block.w);
    }
  }
}

void PanBlock(Context& ctx, BlockContext& block) {
  ClearPromptRow(ctx);
  LoadBlock(ctx, block);
  for (;;) {
    WaitRetrace(ctx);
    DrawBlockOnScreen(ctx, block, block.x1, block.y1);
    FlushKeys(ctx);
    block.keyCode = ReadKeyCode(ctx);
    switch (block.keyCode) {
      case ExtendedKey(kScanUp): RotateRows(block, -1); break;
      case ExtendedKey(kScanDown): RotateRows(block, +1); break;
      case ExtendedKey(kScanLeft): RotateColumns(block, -1); break;
      case ExtendedKey(kScanRight): RotateColumns(block, +1); break;
      case kEnter:
        WriteBlockBack(ctx, block);
        ClearPromptRow(ctx);
        StatusRefresh(ctx);
        DrawWindow(ctx);
        ShowCursor(ctx);
        return;
      case kEscape:
        ClearPromptRow(ctx);
        DrawWindow(ctx);
        StatusRefresh(ctx);
        ShowCursor(ctx);
        return;
      default: break;
    }
  }
}

}  // namespace kolbrix
