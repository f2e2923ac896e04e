#include "page/picture.h"

#include <algorithm>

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
  cells_.clear();
}

void Picture::GrowTo(int row) {
  // resize grows the storage geometrically, so a picture read row by row costs linear time.
  cells_.resize(std::size_t(row) * std::size_t(width_), kBlankCell);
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

void ShowOnPage(PictureView picture, PageBuffer& page) {
  BlankPictureRows(page);
  const int columns = std::min(picture.width, kPageColumns);
  const int rows = std::min(picture.rows, kPictureRows);
  for (int row = 1; row <= rows; ++row) std::copy_n(picture.Row(row), columns, page.Row(row));
}

Picture CroppedPicture(PictureView picture, int columns) {
  Picture cropped(columns);
  const int kept = std::min(columns, picture.width);
  for (int row = picture.rows; row >= 1; --row) std::copy_n(picture.Row(row), kept, cropped.Row(row));
  return cropped;
}

Picture PictureOfPage(const PageBuffer& page) {
  Picture picture;
  const int rows = FindLastUsedRow(page);
  if (rows > 0) {
    picture.Row(rows);
    std::copy_n(page.Row(1), rows * kPageColumns, picture.Row(1));
  }
  return picture;
}

}  // namespace kolbrix
