#pragma once
#include <cstddef>
#include <vector>

#include "page/cell.h"
#include "page/page_buffer.h"

namespace kolbrix {

// Pictures are bounded by their cells (two bytes each), never by a fixed page: a reader may
// put any file into one, and a hostile file can still not make it grow without end.
inline constexpr std::size_t kMaxPictureCells = std::size_t(1) << 25;  // 64 MiB of cells
inline constexpr int kMaxPictureWidth = 4096;

// Rows of cells as a writer reads them: `rows` rows of `width` cells, top row first.
// A page gives its picture rows at its own size; a Picture gives all the rows it holds.
struct PictureView {
  const Cell* cells = nullptr;
  int width = kPageColumns;
  int rows = 0;
  // The rows a writer writes, blank ones too: the size the picture's file gave. 0: up to the
  // last used row.
  int height = 0;

  PictureView(const Cell* cells, int width, int rows) : cells(cells), width(width), rows(rows) {}
  PictureView(const PageBuffer& page) : cells(page.Row(1)), width(page.Width()), rows(page.Rows()) {}  // NOLINT

  // row 1..rows
  const Cell* Row(int row) const { return cells + std::size_t(row - 1) * std::size_t(width); }
  const Cell& At(int column, int row) const { return Row(row)[column - 1]; }
};

// Blank as a page row is blank: spaces on background 0.
bool RowIsBlank(PictureView picture, int row);
// Highest row that is not blank, 0 when all are.
int FindLastUsedRow(PictureView picture);

// A picture of any size, as a file holds it: `Width()` columns and as many rows as were
// written to. Rows come into being blank when a cell in them (or below them) is touched.
class Picture {
 public:
  explicit Picture(int width = kPageColumns) { Reset(width); }

  // No rows, and the given width (1..kMaxPictureWidth; anything else is 80).
  void Reset(int width);

  int Width() const { return width_; }
  int Rows() const { return rows_; }
  // The deepest row a cell may be put in: the cell budget shared out over the width.
  int MaxRows() const { return int(kMaxPictureCells / std::size_t(width_)); }

  // column 1..Width(), row 1..MaxRows(); the picture grows to that row.
  Cell& At(int column, int row) { return Row(row)[column - 1]; }
  Cell* Row(int row) {
    if (row > rows_) GrowTo(row);
    return &cells_[std::size_t(row - 1) * std::size_t(width_)];
  }
  // row 1..Rows()
  const Cell* Row(int row) const { return &cells_[std::size_t(row - 1) * std::size_t(width_)]; }
  // A cell of a row not yet written is blank.
  Cell Get(int column, int row) const {
    return row <= rows_ ? cells_[std::size_t(row - 1) * std::size_t(width_) + std::size_t(column - 1)]
                        : kBlankCell;
  }
  // Rows from `row` on are dropped.
  void Truncate(int rows);
  // A reader had more than MaxRows() rows for it: what lies beyond is not in the picture.
  void MarkCut() { cut_ = true; }
  bool Cut() const { return cut_; }

  PictureView View() const { return PictureView(cells_.data(), width_, rows_); }
  operator PictureView() const { return View(); }  // NOLINT

 private:
  void GrowTo(int row);

  int width_ = kPageColumns;
  int rows_ = 0;
  bool cut_ = false;
  std::vector<Cell> cells_;
};

// Whether a picture is more than a page of the default size holds: wider than 80 columns, or
// with used rows past row 400.
bool ExceedsPage(PictureView picture);

// The page a loaded picture gets: the picture's width and its rows, never fewer rows than the
// default page's 400 (a short picture keeps the room below it to draw on), and within the
// largest page (1000 x 10 000).
struct PageSize {
  int width = kPageColumns;
  int rows = kPictureRows;
  friend bool operator==(PageSize, PageSize) = default;
};
PageSize PageSizeFor(PictureView picture);
// Whether a picture has more than the largest page shows: columns past 1000, or used rows past
// 10 000.
bool ExceedsLargestPage(PictureView picture);

// The page's view of a picture: its top-left cells at the page's own size, blank where the
// picture is smaller.
void ShowOnPage(PictureView picture, PageBuffer& page);

// The left `columns` columns of every row (blank where the picture is narrower).
Picture CroppedPicture(PictureView picture, int columns);

// The page's picture rows as a Picture of the page's width, up to its last used row.
Picture PictureOfPage(const PageBuffer& page);

}  // namespace kolbrix
