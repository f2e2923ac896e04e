#include "core/pages.h"
#include "core/status_line.h"
#include "core/undo.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

void BlankRow(PageBuffer& page, int row) {
  FillCells(page.Row(row), std::size_t(page.Width()), kBlankWord);
}

// Rows from..to (to >= from) of the page, as one block of memory.
std::size_t RowsBytes(const PageBuffer& page, int from, int to) {
  return std::size_t(to - from + 1) * std::size_t(page.Width()) * 2;
}

}  // namespace

void InsertRow(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int p = ctx.state.CursorPageRow();
  const int last = page.Rows();
  ChangingRows(ctx, p, page.MarginRow());
  if (p < last) MoveBytes(page.Row(p), page.Row(p + 1), RowsBytes(page, p, last - 1));
  BlankRow(page, p);
  StatusRefresh(ctx);
}

void DeleteRow(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int p = ctx.state.CursorPageRow();
  const int last = page.Rows();
  ChangingRows(ctx, p, page.MarginRow());
  if (p <= last) {
    if (p < last) MoveBytes(page.Row(p + 1), page.Row(p), RowsBytes(page, p + 1, last));
    BlankRow(page, last);
  } else {
    BlankRow(page, p);
  }
  StatusRefresh(ctx);
}

void InsertColumn(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int x = ctx.state.cursorColumn, width = page.Width();
  if (x > width) return;  // the cursor is always on the page; never move past its rows
  ChangingRows(ctx, 1, page.Rows());
  for (int row = 1; row <= page.Rows(); ++row) {
    Cell* cells = page.Row(row);
    MoveBytes(cells + x - 1, cells + x, std::size_t(width - x) * 2);
    cells[x - 1] = kBlankCell;
  }
}

void DeleteColumn(Context& ctx) {
  PageBuffer& page = *ctx.page;
  const int x = ctx.state.cursorColumn, width = page.Width();
  if (x > width) return;  // the cursor is always on the page; never move past its rows
  ChangingRows(ctx, 1, page.Rows());
  for (int row = 1; row <= page.Rows(); ++row) {
    Cell* cells = page.Row(row);
    MoveBytes(cells + x, cells + x - 1, std::size_t(width - x) * 2);
    cells[width - 1] = kBlankCell;
  }
}

}  // namespace kolbrix
