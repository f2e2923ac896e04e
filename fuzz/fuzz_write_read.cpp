// Any picture written in each format that keeps cells whole, and read back through the load
// command's reader: every cell comes back. ANSI sends blanks on black as cursor moves, so only
// their being blank on black is kept, and characters its reader takes as controls are left out
// of its pictures. The picture is sized to the input: one cell for every two bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "biosfont/bios_fonts.h"
#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/bin.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/xbin.h"

using namespace kolbrix;

namespace {

enum class Written { kBin, kXbin, kAdf, kAnsi, kCount };

bool IsAnsiControl(uint8_t c) {
  return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x1A || c == 0x1B;
}

bool BlankOnBlack(Cell cell) { return cell.character == 0x20 && (cell.attribute & 0xF0) == 0; }

// Rows past the last used row need not be written at all.
bool SameCell(Written format, bool pastLastUsedRow, Cell written, Cell got) {
  if ((format == Written::kAnsi || pastLastUsedRow) && BlankOnBlack(written)) return BlankOnBlack(got);
  return got == written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto format = Written(data[0] % uint8_t(Written::kCount));
  const bool eighty = format == Written::kAdf || format == Written::kAnsi;
  const int width = eighty ? kPageColumns : 1 + data[1] % 200;
  const std::size_t cells = (size - 2) / 2;
  if (cells == 0) return 0;
  const int rows = int((cells + std::size_t(width) - 1) / std::size_t(width));

  Picture picture(width);
  for (std::size_t i = 0; i < cells; ++i) {
    Cell& cell = picture.At(int(i % std::size_t(width)) + 1, int(i / std::size_t(width)) + 1);
    cell.character = data[2 + 2 * i];
    cell.attribute = data[3 + 2 * i];
    if (format == Written::kAnsi && IsAnsiControl(cell.character)) cell.character = 'x';
  }
  picture.At(width, rows);  // a whole last row, blank where the input ran out

  ByteVector file;
  const char* reader = "bin";
  switch (format) {
    case Written::kBin: file = EncodeBin(picture); break;
    case Written::kXbin:
      if (!EncodeXbin(picture, DefaultDacPalette(), BiosFont8x16(), file).ok()) __builtin_trap();
      reader = "xb";
      break;
    case Written::kAdf:
      file = EncodeAdf(picture, DefaultDacPalette(), BiosFont8x16());
      reader = "adf";
      break;
    case Written::kAnsi:
      file = EncodeAnsi(picture, uint8_t(1 + (data[1] & 1)));  // clear screen or home cursor
      reader = "ans";
      break;
    case Written::kCount: break;
  }
  // Cells whose last 128 bytes read as a SAUCE record are taken for one: a known limit of
  // files without a record of their own, left out here.
  if (FindSauce(file)) return 0;
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  loaded.font = BiosFont8x16();
  if (!DecodePicture(file, *FormatNamed(reader), loaded, LoadSettings{width}).ok()) __builtin_trap();
  const Picture& got = loaded.picture;
  if (got.Width() != width) __builtin_trap();
  const int lastUsedRow = FindLastUsedRow(picture);
  for (int row = 1; row <= std::max(rows, got.Rows()); ++row)
    for (int column = 1; column <= width; ++column)
      if (!SameCell(format, row > lastUsedRow, picture.Get(column, row), got.Get(column, row)))
        __builtin_trap();
  return 0;
}
