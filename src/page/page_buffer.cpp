#include "page/page_buffer.h"

#include <algorithm>

#include "page/picture.h"

namespace kolbrix {

bool RowIsBlank(const PageBuffer& page, int row) {
  // Rows 0 and 401 lie outside the page's picture view, but are rows of 80 cells all the same.
  return RowIsBlank(PictureView(page.Row(row), kPageColumns, 1), 1);
}

int FindLastUsedRow(const PageBuffer& page) { return FindLastUsedRow(PictureView(page)); }

void BlankPictureRows(PageBuffer& page) {
  std::fill(page.cells.begin() + kPageColumns, page.cells.end(), kBlankCell);
}

}  // namespace kolbrix
