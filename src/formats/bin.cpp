#include "formats/bin.h"

#include <algorithm>
#include <cstring>

#include "formats/picture_rows.h"

namespace kolbrix {

ByteVector EncodeBin(PictureView picture) {
  const std::size_t rows = std::size_t(WrittenRows(picture));
  const uint8_t* first = reinterpret_cast<const uint8_t*>(picture.cells);
  return ByteVector(first, first + rows * std::size_t(picture.width) * 2);
}

FormatResult ReadCells(PictureInput& input, std::size_t offset, Picture& picture) {
  const std::size_t rowBytes = std::size_t(picture.Width()) * 2;
  const std::size_t length = input.DataLength() > offset ? input.DataLength() - offset : 0;
  const std::size_t dataRows = (length + rowBytes - 1) / rowBytes;
  const std::size_t rows = std::min(dataRows, std::size_t(picture.MaxRows()));
  picture.Truncate(0);
  if (rows < dataRows) picture.MarkCut();
  if (rows == 0) return {};
  picture.Row(int(rows));
  uint8_t* const cells = reinterpret_cast<uint8_t*>(picture.Row(1));
  const std::size_t capacity = rows * rowBytes;
  std::size_t at = 0;  // position in the input's data
  return input.Stream([&](ByteSpan block) {
    const std::size_t blockEnd = at + block.size();
    if (blockEnd > offset) {
      const std::size_t from = std::max(at, offset);
      const std::size_t to = std::min(blockEnd, offset + capacity);
      if (from < to) std::memcpy(cells + (from - offset), block.data() + (from - at), to - from);
    }
    at = blockEnd;
    return at < offset + capacity;
  });
}

FormatResult ReadBin(PictureInput& input, LoadedPicture& loaded) {
  loaded.picture.Reset(input.Columns(loaded.picture.Width()));
  const FormatResult result = ReadCells(input, 0, loaded.picture);
  loaded.height = loaded.picture.Rows();  // a BIN is as many rows as it has cells for
  return result;
}

void DecodeBin(ByteSpan file, Picture& picture) {
  PictureInput input(file);
  picture.Reset(input.Columns(picture.Width()));
  (void)ReadCells(input, 0, picture);
}

}  // namespace kolbrix
