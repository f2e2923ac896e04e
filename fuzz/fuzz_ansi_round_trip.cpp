// Any page written as ANSI and read back: every cell comes back except the foreground of
// blanks on black, which the writer sends as cursor moves. Characters the reader takes as
// controls cannot be carried and are replaced before writing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"

using namespace kolbrix;

namespace {
bool IsControl(uint8_t c) {
  return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D ||
         c == 0x1A || c == 0x1B;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto page = std::make_unique<PageBuffer>();
  page->cells.fill(kBlankCell);
  // The first byte places the data: the rest fill rows from row 1 + first byte.
  const int firstRow = 1 + data[0] % 200;
  uint8_t* cells = page->Bytes() + size_t(firstRow) * kRowBytes;
  const size_t room = size_t(401 - firstRow) * kRowBytes;  // rows up to 400
  std::memcpy(cells, data + 1, std::min(room, size - 1));
  for (int row = 1; row <= 400; ++row)
    for (int column = 1; column <= kPageColumns; ++column)
      if (IsControl(page->At(column, row).character)) page->At(column, row).character = 'x';

  const uint8_t header = 1 + (data[0] >> 7);  // clear screen or home cursor
  Picture read;
  DecodeAnsi(EncodeAnsi(*page, header), read);
  for (int row = 1; row <= 400; ++row)
    for (int column = 1; column <= kPageColumns; ++column) {
      const Cell written = page->At(column, row);
      const Cell got = read.Get(column, row);
      if (written.character == 0x20 && (written.attribute & 0xF0) == 0) {
        if (got.character != 0x20 || (got.attribute & 0xF0) != 0) __builtin_trap();
      } else if (!(got == written)) {
        __builtin_trap();
      }
    }
  return 0;
}
