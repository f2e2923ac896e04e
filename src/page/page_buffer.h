#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "page/cell.h"

namespace kolbrix {

inline constexpr int kPageColumns = 80;
inline constexpr int kPictureRows = 400;
inline constexpr int kPageBufferRows = 402;  // row 0 spare, 1..400 picture, 401 margin
inline constexpr int kRowBytes = kPageColumns * 2;

// The page being edited: rows 0..401 of 80 cells, stored exactly as screen cells so a
// window row is one 160-byte copy.
struct PageBuffer {
  std::array<Cell, kPageBufferRows * kPageColumns> cells{};

  // column 1..80, row 0..401
  Cell& At(int column, int row) { return cells[std::size_t(row) * kPageColumns + std::size_t(column - 1)]; }
  const Cell& At(int column, int row) const {
    return cells[std::size_t(row) * kPageColumns + std::size_t(column - 1)];
  }
  Cell* Row(int row) { return &cells[std::size_t(row) * kPageColumns]; }
  const Cell* Row(int row) const { return &cells[std::size_t(row) * kPageColumns]; }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(cells.data()); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(cells.data()); }
};

// Blank: every cell is a space on background 0; the foreground does not count.
bool RowIsBlank(const PageBuffer& page, int row);
// Highest picture row (1..400) that is not blank, 0 when all are.
int FindLastUsedRow(const PageBuffer& page);
// Rows 1..401 blank; row 0 untouched.
void BlankPictureRows(PageBuffer& page);

}  // namespace kolbrix
