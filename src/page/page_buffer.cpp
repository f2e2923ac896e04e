#include "page/page_buffer.h"

#include <algorithm>

namespace kolbrix {

bool RowIsBlank(const PageBuffer& page, int row) {
  const Cell* cells = page.Row(row);
  return std::all_of(cells, cells + kPageColumns,
                     [](Cell c) { return c.character == 0x20 && (c.attribute & 0xF0) == 0; });
}

int FindLastUsedRow(const PageBuffer& page) {
  for (int row = kPictureRows; row >= 1; --row)
    if (!RowIsBlank(page, row)) return row;
  return 0;
}

void BlankPictureRows(PageBuffer& page) {
  std::fill(page.cells.begin() + kPageColumns, page.cells.end(), kBlankCell);
}

}  // namespace kolbrix
