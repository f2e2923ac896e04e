// The ANSI reader on any bytes: never past the picture's budget, and the same picture however
// the bytes are split into blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formats/ansi_reader.h"

using namespace kolbrix;

namespace {
bool Same(const Picture& a, const Picture& b) {
  return a.Width() == b.Width() && a.Rows() == b.Rows() &&
         (a.Rows() == 0 || std::memcmp(a.Row(1), b.Row(1), std::size_t(a.Rows()) * std::size_t(a.Width()) * sizeof(Cell)) == 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;
  const bool lineFeedReturns = data[0] & 1;
  ByteSpan bytes(data + 1, size - 1);
  const Palette palette{};
  Picture whole;
  AnsiReader(whole, palette, lineFeedReturns).Feed(bytes);
  Picture pieces;
  AnsiReader reader(pieces, palette, lineFeedReturns);
  reader.Feed(bytes.first(std::min(split, bytes.size())));
  reader.Feed(bytes.subspan(std::min(split, bytes.size())));
  if (!Same(whole, pieces) || whole.Rows() > whole.MaxRows()) __builtin_trap();
  // The whole file as the load command reads it: record cut off, width from the record.
  Picture file;
  DecodeAnsi(bytes, file);
  if (file.Rows() > file.MaxRows()) __builtin_trap();
  return 0;
}
