#include "blocks/copy_out.h"

#include <vector>

#include "core/status_line.h"
#include "formats/utf8_ansi.h"
#include "text/cp437.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

std::vector<Cell> BlockCells(const Context& ctx, const BlockContext& block) {
  std::vector<Cell> cells;
  cells.reserve(std::size_t(block.w) * block.h);
  for (int y = block.y1; y <= block.y2; ++y) {
    const Cell* row = ctx.page->Row(PageRowOnScreen(ctx, y));
    cells.insert(cells.end(), row + block.x1 - 1, row + block.x2);
  }
  return cells;
}

}  // namespace

std::string BlockText(const Context& ctx, const BlockContext& block) {
  const std::vector<Cell> cells = BlockCells(ctx, block);
  std::string text;
  for (int y = 0; y < block.h; ++y) {
    if (y > 0) text += '\n';
    const Cell* row = &cells[std::size_t(y) * block.w];
    int end = block.w;
    while (end > 0 && (row[end - 1].character == ' ' || row[end - 1].character == 0)) --end;
    for (int x = 0; x < end; ++x) AppendCp437AsUtf8(text, row[x].character);
  }
  return text;
}

std::string BlockAnsi(const Context& ctx, const BlockContext& block) {
  const std::vector<Cell> cells = BlockCells(ctx, block);
  const ByteVector ansi =
      EncodeUtf8Ansi(PictureView(cells.data(), block.w, block.h), ctx.colours.workingPalette);
  return std::string(ansi.begin(), ansi.end());
}

void CopyBlockOutAsAnsi(Context& ctx, BlockContext& block) {
  ctx.pc.CopyOut(BlockAnsi(ctx, block));
  ClearPromptRow(ctx);
  WaitRetrace(ctx);
  StatusRefresh(ctx);
}

}  // namespace kolbrix
