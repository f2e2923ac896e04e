#include "page/page_records.h"

#include <algorithm>
#include <cstring>

namespace kolbrix {

namespace {

constexpr uint8_t kMark[8] = {'K', 'O', 'L', 'P', 'A', 'G', 'E', 0x1A};

void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

int WordAt(std::span<const uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

std::size_t StoredCells(const PageBuffer& page) {
  return std::size_t(page.RowCells(0)) + std::size_t(page.Rows()) * std::size_t(page.Width());
}

// The stored cells into a page of the right size (`page` itself when it has it).
void TakeCells(std::span<const uint8_t> cells, int width, int rows, PageBuffer& page) {
  if (page.Width() != width || page.Rows() != rows) page = PageBuffer(width, rows);
  std::memcpy(page.Bytes(), cells.data(), cells.size());
}

}  // namespace

std::vector<uint8_t> EncodePageRecords(const PageBuffer& page) {
  const std::size_t cellBytes = StoredCells(page) * 2;
  std::vector<uint8_t> out;
  if (!page.IsDefaultSize()) {
    out.reserve(kPageRecordsHeaderBytes + cellBytes);
    out.insert(out.end(), std::begin(kMark), std::end(kMark));
    PutWord(out, page.Width());
    PutWord(out, page.Rows());
    PutWord(out, page.RowCells(0));
    PutWord(out, 0);
  }
  out.insert(out.end(), page.Bytes(), page.Bytes() + cellBytes);
  return out;
}

bool DecodePageRecords(std::span<const uint8_t> bytes, PageBuffer& page) {
  // A row 0 of today's form that begins with the mark would be eight cells of control codes
  // and letters as attributes: no page has held one.
  if (bytes.size() >= kPageRecordsHeaderBytes &&
      std::equal(std::begin(kMark), std::end(kMark), bytes.begin())) {
    const int width = WordAt(bytes, 8), rows = WordAt(bytes, 10), spare = WordAt(bytes, 12);
    if (width < 1 || width > kMaxPageColumns || rows < 1 || rows > kMaxPageRows ||
        spare != std::max(width, kSpareRowCells))
      return false;
    const std::span<const uint8_t> cells = bytes.subspan(kPageRecordsHeaderBytes);
    if (cells.size() != (std::size_t(spare) + std::size_t(width) * std::size_t(rows)) * 2) return false;
    TakeCells(cells, width, rows, page);
    return true;
  }
  // Today's form: its 401 records, whatever follows them.
  if (bytes.size() < kDefaultPageRecordsBytes) return false;
  TakeCells(bytes.first(kDefaultPageRecordsBytes), kPageColumns, kPictureRows, page);
  return true;
}

}  // namespace kolbrix
