#include "page/page_buffer.h"

#include <algorithm>

#include "page/picture.h"

namespace kolbrix {

bool RowIsBlank(const PageBuffer& page, int row) {
  // Rows 0 and the margin lie outside the page's picture view, but are rows all the same.
  return RowIsBlank(PictureView(page.Row(row), page.RowCells(row), 1), 1);
}

int FindLastUsedRow(const PageBuffer& page) { return FindLastUsedRow(PictureView(page)); }

void BlankPictureRows(PageBuffer& page) {
  std::fill(page.Row(1), page.cells.data() + page.cells.size(), kBlankCell);
}

void PageBuffer::Resize(int width, int rows) {
  if (width == width_ && rows == rows_) return;
  PageBuffer resized(width, rows);
  std::copy_n(Row(0), std::min(spare_, resized.spare_), resized.Row(0));
  const int keptColumns = std::min(width, width_);
  const int keptRows = std::min(rows, rows_);
  for (int row = 1; row <= keptRows; ++row) std::copy_n(Row(row), keptColumns, resized.Row(row));
  *this = std::move(resized);
}

bool DropsCells(const PageBuffer& page, int width, int rows) {
  const auto blank = [](Cell c) { return c.character == 0x20 && (c.attribute & 0xF0) == 0; };
  for (int row = 1; row <= page.Rows(); ++row) {
    const Cell* cells = page.Row(row);
    const int from = row > rows ? 0 : std::min(width, page.Width());
    if (!std::all_of(cells + from, cells + page.Width(), blank)) return true;
  }
  return false;
}

}  // namespace kolbrix
