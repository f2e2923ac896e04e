// The editor's own files as it reads them back: a page file (or the shell's copy) of any bytes
// is taken whole, in either form, or not at all, and a recovery file, an ADF of any bytes, loaded into its page
// as the start's list loads it, fills rows 1..400, blanks the margin row and leaves row 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "biosfont/bios_fonts.h"
#include "formats/picture_loader.h"
#include "page/page_file.h"

using namespace kolbrix;

namespace {

PageBuffer Marked() {
  PageBuffer page;
  for (int row = 0; row < kPageBufferRows; ++row)
    for (int column = 1; column <= kPageColumns; ++column)
      page.At(column, row) = Cell{uint8_t(row), uint8_t(column)};
  return page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const ByteSpan bytes(data + 1, size - 1);
  if (data[0] & 1) {
    PageBuffer page = Marked();
    const PageBuffer before = page;
    const bool taken = DecodePageFile(bytes, page);
    if (!taken && page.cells != before.cells) __builtin_trap();
    if (!taken) return 0;
    // Today's form is 401 records exactly; any other size comes with its header.
    if (page.IsDefaultSize() && bytes.size() == kPageFileBytes) {
      if (!std::equal(bytes.begin(), bytes.end(), page.Bytes())) __builtin_trap();
      // Row 401 is never stored: it stays what it was.
      if (!std::equal(page.Row(401), page.Row(401) + kPageColumns, before.Row(401))) __builtin_trap();
      return 0;
    }
    if (bytes.size() < kPageFileHeaderBytes) __builtin_trap();
    // Written again and read back: the same page.
    std::vector<uint8_t> made;
    PageBuffer back(3, 2);
    if (!DecodePageFile(PageFileBytes(page, made), back)) __builtin_trap();
    if (back.Width() != page.Width() || back.Rows() != page.Rows()) __builtin_trap();
    if (!std::equal(page.Row(0), page.Row(page.MarginRow()), back.Row(0))) __builtin_trap();
    return 0;
  }
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  loaded.font = BiosFont8x16();
  if (!DecodePicture(bytes, *FormatNamed("adf"), loaded).ok()) return 0;
  if (loaded.picture.Width() != kPageColumns) __builtin_trap();
  PageBuffer page = Marked();
  const PageBuffer before = page;
  ShowOnPage(loaded.picture, page);
  if (!std::equal(page.Row(0), page.Row(0) + kPageColumns, before.Row(0))) __builtin_trap();
  for (int column = 1; column <= kPageColumns; ++column)
    if (page.At(column, 401) != kBlankCell) __builtin_trap();
  for (int row = 1; row <= kPictureRows; ++row)
    for (int column = 1; column <= kPageColumns; ++column)
      if (page.At(column, row) != loaded.picture.Get(column, row)) __builtin_trap();
  return 0;
}
