#include "page/picture.h"

#include <algorithm>
#include <array>

namespace kolbrix {

bool RowIsBlank(PictureView picture, int row) {
  const Cell* cells = picture.Row(row);
  return std::all_of(cells, cells + picture.width,
                     [](Cell c) { return c.character == 0x20 && (c.attribute & 0xF0) == 0; });
}

int FindLastUsedRow(PictureView picture) {
  for (int row = picture.rows; row >= 1; --row)
    if (!RowIsBlank(picture, row)) return row;
  return 0;
}

void Picture::Reset(int width) {
  width_ = width >= 1 && width <= kMaxPictureWidth ? width : kPageColumns;
  rows_ = 0;
  cut_ = false;
  cells_.clear();
}

void Picture::GrowTo(int row) {
  // New rows are copied from a blank one: a range of two-byte cells is copied as memory, where
  // filling them one by one went through a store and a load of each cell (about 15 cycles).
  static const std::array<Cell, kMaxPictureWidth> kBlankRow = [] {
    std::array<Cell, kMaxPictureWidth> blank;
    blank.fill(kBlankCell);
    return blank;
  }();
  const std::size_t cells = std::size_t(row) * std::size_t(width_);
  // Grown geometrically, so that a picture read row by row costs linear time.
  if (cells > cells_.capacity()) cells_.reserve(std::max(cells, 2 * cells_.capacity()));
  while (cells_.size() < cells) {
    const std::size_t more = std::min(cells - cells_.size(), kBlankRow.size());
    cells_.insert(cells_.end(), kBlankRow.begin(), kBlankRow.begin() + std::ptrdiff_t(more));
  }
  rows_ = row;
}

void Picture::Truncate(int rows) {
  if (rows >= rows_) return;
  rows_ = std::max(0, rows);
  cells_.resize(std::size_t(rows_) * std::size_t(width_));
}

bool ExceedsPage(PictureView picture) {
  return picture.width > kPageColumns || FindLastUsedRow(picture) > kPictureRows;
}

PageSize PageSizeFor(PictureView picture) {
  return PageSize{std::clamp(picture.width, 1, kMaxPageColumns),
                  std::clamp(picture.rows, kPictureRows, kMaxPageRows)};
}

bool ExceedsLargestPage(PictureView picture) {
  return picture.width > kMaxPageColumns || FindLastUsedRow(picture) > kMaxPageRows;
}

void ShowOnPage(PictureView picture, PageBuffer& page) {
  BlankPictureRows(page);
  const int columns = std::min(picture.width, page.Width());
  const int rows = std::min(picture.rows, page.Rows());
  for (int row = 1; row <= rows; ++row) std::copy_n(picture.Row(row), columns, page.Row(row));
}

Picture CroppedPicture(PictureView picture, int columns) {
  Picture cropped(columns);
  const int kept = std::min(columns, picture.width);
  for (int row = picture.rows; row >= 1; --row) std::copy_n(picture.Row(row), kept, cropped.Row(row));
  return cropped;
}

Picture PictureOfPage(const PageBuffer& page) {
  Picture picture(page.Width());
  const int rows = FindLastUsedRow(page);
  if (rows > 0) {
    picture.Row(rows);
    std::copy_n(page.Row(1), std::size_t(rows) * std::size_t(page.Width()), picture.Row(1));
  }
  return picture;
}

}  // namespace kolbrix
