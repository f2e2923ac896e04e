#pragma once
#include <cstddef>

#include "page/cell.h"
#include "page/page_buffer.h"

namespace kolbrix {

// The cells a tool draws on: Width() columns by Height() rows, 1-based as the page is, each row
// `stride` cells after the one above. A view: it owns nothing and copies freely.
class CellGrid {
 public:
  CellGrid(Cell* cells, int width, int height, int stride)
      : cells_(cells), width_(width), height_(height), stride_(stride) {}
  CellGrid(Cell* cells, int width, int height) : CellGrid(cells, width, height, width) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int column, int row) const {
    return column >= 1 && column <= width_ && row >= 1 && row <= height_;
  }
  // column 1..Width(), row 1..Height()
  Cell& At(int column, int row) const {
    return cells_[std::size_t(row - 1) * std::size_t(stride_) + std::size_t(column - 1)];
  }
  // 0 .. Width() * Height() - 1, row after row: an index for the tools' own per-cell tables.
  std::size_t Index(int column, int row) const {
    return std::size_t(row - 1) * std::size_t(width_) + std::size_t(column - 1);
  }

 private:
  Cell* cells_;
  int width_, height_, stride_;
};

// The page's picture rows as a grid, at the page's size: grid row r is page row r, so the rows a
// change names are the rows the undo history records.
inline CellGrid PictureGrid(PageBuffer& page) {
  return CellGrid(page.Row(1), page.Width(), page.Rows(), page.Width());
}

}  // namespace kolbrix
