#include "core/pages.h"
#include "core/status_line.h"
#include "core/undo.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr int kMarginRow = kPageBufferRows - 1;  // 401

void BlankRow(PageBuffer& page, int row) { FillCells(page.Row(row), kPageColumns, kBlankWord); }

}  // namespace

void InsertRow(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int p = ctx.state.CursorPageRow();
  ChangingRows(ctx, p, kMarginRow);
  if (p < kMarginRow) {
    MoveBytes(page.Row(p), page.Row(p + 1), std::size_t(kPictureRows - p) * kRowBytes);
  }
  BlankRow(page, p);
  StatusRefresh(ctx);
}

void DeleteRow(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int p = ctx.state.CursorPageRow();
  ChangingRows(ctx, p, kMarginRow);
  if (p < kMarginRow) {
    MoveBytes(page.Row(p + 1), page.Row(p), std::size_t(kPictureRows - p) * kRowBytes);
    BlankRow(page, kPictureRows);
  } else {
    BlankRow(page, p);
  }
  StatusRefresh(ctx);
}

void InsertColumn(Context& ctx) {
  const int x = ctx.state.cursorColumn;
  ChangingRows(ctx, 1, kPictureRows);
  for (int row = 1; row <= kPictureRows; ++row) {
    Cell* cells = ctx.page->Row(row);
    MoveBytes(cells + x - 1, cells + x, std::size_t(kPageColumns - x) * 2);
    cells[x - 1] = kBlankCell;
  }
}

void DeleteColumn(Context& ctx) {
  const int x = ctx.state.cursorColumn;
  ChangingRows(ctx, 1, kPictureRows);
  for (int row = 1; row <= kPictureRows; ++row) {
    Cell* cells = ctx.page->Row(row);
    MoveBytes(cells + x, cells + x - 1, std::size_t(kPageColumns - x) * 2);
    cells[kPageColumns - 1] = kBlankCell;
  }
}

}  // namespace kolbrix
