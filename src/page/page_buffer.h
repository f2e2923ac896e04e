#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "page/cell.h"

namespace kolbrix {

// The page a run starts with, and every page until it is given another size.
inline constexpr int kPageColumns = 80;
inline constexpr int kPictureRows = 400;
inline constexpr int kPageBufferRows = 402;  // row 0 spare, 1..400 picture, 401 margin
inline constexpr int kRowBytes = kPageColumns * 2;
// The largest page: a picture beyond it is more than the editor shows.
inline constexpr int kMaxPageColumns = 1000;
inline constexpr int kMaxPageRows = 10000;
// The spare row 0 is never narrower than the default page's rows: the SAUCE defaults live in
// it (sauce_defaults.h), whatever the page's width.
inline constexpr int kSpareRowCells = kPageColumns;

// The cells of a page, row after row; what tests and the readers compare and fill as a whole.
class PageCells {
 public:
  explicit PageCells(std::size_t count) : cells_(count) {}
  Cell* data() { return cells_.data(); }
  const Cell* data() const { return cells_.data(); }
  std::size_t size() const { return cells_.size(); }
  Cell& operator[](std::size_t i) { return cells_[i]; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }
  auto begin() { return cells_.begin(); }
  auto end() { return cells_.end(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }
  void fill(Cell cell) { std::fill(cells_.begin(), cells_.end(), cell); }
  void swap(PageCells& other) noexcept { cells_.swap(other.cells_); }
  friend bool operator==(const PageCells&, const PageCells&) = default;

 private:
  std::vector<Cell> cells_;
};

// The page being edited: `Width()` columns by `Rows()` picture rows (1..1000 by 1..10 000;
// 80 by 400 unless told otherwise), stored exactly as screen cells so a window row is one copy.
// Row 0 is spare (at least 80 cells), rows 1..Rows() are the picture and row Rows() + 1 is the
// margin below it. Memory is held for the page's own size only; a page of 80 x 400 is laid out
// byte for byte as rows 0..401 of 80 cells.
struct PageBuffer {
  PageBuffer() : PageBuffer(kPageColumns, kPictureRows) {}
  PageBuffer(int width, int rows)
      : cells(CellsFor(width, rows)), width_(width), rows_(rows), spare_(SpareFor(width)) {}

  int Width() const { return width_; }
  int Rows() const { return rows_; }
  int MarginRow() const { return rows_ + 1; }
  // Cells in row `row`: the spare row may be wider than the others.
  int RowCells(int row) const { return row == 0 ? spare_ : width_; }
  bool IsDefaultSize() const { return width_ == kPageColumns && rows_ == kPictureRows; }

  // column 1..RowCells(row), row 0..MarginRow()
  Cell& At(int column, int row) { return Row(row)[column - 1]; }
  const Cell& At(int column, int row) const { return Row(row)[column - 1]; }
  Cell* Row(int row) { return cells.data() + Offset(row); }
  const Cell* Row(int row) const { return cells.data() + Offset(row); }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(cells.data()); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(cells.data()); }

  // The page becomes `width` x `rows`: the cells both sizes have stay where they are, the
  // others are blank, and so is the new margin row; row 0 keeps what it holds.
  void Resize(int width, int rows);

  PageCells cells;

 private:
  static int SpareFor(int width) { return std::max(width, kSpareRowCells); }
  static std::size_t CellsFor(int width, int rows) {
    return std::size_t(SpareFor(width)) + std::size_t(rows + 1) * std::size_t(width);
  }
  std::size_t Offset(int row) const {
    return row == 0 ? 0 : std::size_t(spare_) + std::size_t(row - 1) * std::size_t(width_);
  }

  int width_, rows_, spare_;
};

// Blank: every cell is a space on background 0; the foreground does not count.
bool RowIsBlank(const PageBuffer& page, int row);
// Highest picture row (1..Rows()) that is not blank, 0 when all are.
int FindLastUsedRow(const PageBuffer& page);
// Rows 1..MarginRow() blank; row 0 untouched.
void BlankPictureRows(PageBuffer& page);
// Whether any cell of the page falls outside `width` x `rows` and is not blank.
bool DropsCells(const PageBuffer& page, int width, int rows);

}  // namespace kolbrix
