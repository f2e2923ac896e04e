#include "page/page_file.h"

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

// The stored cells into a page of the right size (`page` itself when it has it).
void TakeCells(std::span<const uint8_t> cells, int width, int rows, PageBuffer& page) {
  if (page.Width() != width || page.Rows() != rows) page = PageBuffer(width, rows);
  std::memcpy(page.Bytes(), cells.data(), cells.size());
}

}  // namespace

std::span<const uint8_t> PageFileBytes(const PageBuffer& page, std::vector<uint8_t>& made) {
  if (page.IsDefaultSize()) return std::span(page.Bytes(), kPageFileBytes);
  const std::size_t cells = std::size_t(page.RowCells(0)) + std::size_t(page.Rows()) * std::size_t(page.Width());
  made.clear();
  made.reserve(kPageFileHeaderBytes + cells * 2);
  made.insert(made.end(), std::begin(kMark), std::end(kMark));
  PutWord(made, page.Width());
  PutWord(made, page.Rows());
  PutWord(made, page.RowCells(0));
  PutWord(made, 0);
  made.insert(made.end(), page.Bytes(), page.Bytes() + cells * 2);
  return made;
}

bool DecodePageFile(std::span<const uint8_t> file, PageBuffer& page) {
  // A row 0 of today's form that begins with the mark would be eight cells of control codes
  // and letters as attributes: no page has held one.
  if (file.size() >= kPageFileHeaderBytes && std::equal(std::begin(kMark), std::end(kMark), file.begin())) {
    const int width = WordAt(file, 8), rows = WordAt(file, 10), spare = WordAt(file, 12);
    if (width < 1 || width > kMaxPageColumns || rows < 1 || rows > kMaxPageRows ||
        spare != std::max(width, kSpareRowCells))
      return false;
    const std::span<const uint8_t> cells = file.subspan(kPageFileHeaderBytes);
    if (cells.size() != (std::size_t(spare) + std::size_t(width) * std::size_t(rows)) * 2) return false;
    TakeCells(cells, width, rows, page);
    return true;
  }
  if (file.size() != kPageFileBytes) return false;
  TakeCells(file, kPageColumns, kPictureRows, page);
  return true;
}

}  // namespace kolbrix
