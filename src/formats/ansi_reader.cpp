#include "formats/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "formats/picture_file_io.h"

namespace kolbrix {

namespace {

// ANSI colour number -> PC colour number.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Clearing is frequent in animated pictures: four cells per store.
void FillCells(Cell* from, Cell* to, Cell value) {
  const uint64_t four = uint64_t(value.Word()) * 0x0001000100010001ull;
  for (; from + 4 <= to; from += 4) std::memcpy(static_cast<void*>(from), &four, 8);
  for (; from < to; ++from) *from = value;
}

}  // namespace

AnsiReader::AnsiReader(PageBuffer& page) : page_(page) {
  FillCells(page.Row(1), page.Row(kPictureRows + 1), kBlankCell);
}

int AnsiReader::Parameter(int index) const {
  return index <= std::min<int>(parameterCount_, int(parameters_.size())) ? parameters_[index - 1]
                                                                          : 0;
}

int AnsiReader::Count(int index) const {
  int n = Parameter(index);
  return n == 0 ? 1 : n;
}

bool AnsiReader::Feed(ByteSpan bytes) {
  if (ended_) return false;
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  while (p < end) {
    if (state_ == 0) {
      // Bytes from 0x20 up are all plain characters: a run of them goes straight on the page.
      while (p < end && *p >= 0x20) PutCharacter(*p++);
      if (p == end) break;
    }
    const uint8_t c = *p++;
    if (c == 0x1A) {
      ended_ = true;
      return false;
    }
    switch (state_) {
      case 0:
        if (c == 0x1B) {
          state_ = 1;
        } else if (c == 0x09) {
          if (column_ < 72) column_ = (column_ / 8 + 1) * 8;
        } else {
          Put(c);
        }
        break;
      case 1:
        if (c == '[') {
          state_ = 2;
          parameterCount_ = 1;
          parameters_.fill(0);
        } else {
          Put(c);
          state_ = 0;
        }
        break;
      default:
        if (c >= '0' && c <= '9') {
          // Parameters past the tenth are read and dropped.
          if (parameterCount_ <= int(parameters_.size())) {
            uint8_t& n = parameters_[std::size_t(parameterCount_ - 1)];
            n = uint8_t(n * 10 + (c - '0'));
          }
        } else if (c == ';') {
          if (parameterCount_ < 255) ++parameterCount_;
        } else if (c >= 0x40 && c <= 0x7E) {
          Final(c);
          state_ = 0;
        }
        break;
    }
  }
  return true;
}

void AnsiReader::Put(uint8_t c) {
  switch (c) {
    case 0x08:
      if (column_ > 1) {
        --column_;
        page_.At(column_, row_) = Cell{0x20, attribute_};
      }
      return;
    case 0x0A:
      if (row_ < kLastRow) ++row_;
      return;
    case 0x0D:
      column_ = 1;
      return;
    case 0x00:
    case 0x09:
    case 0x0C:
      return;
    default:
      PutCharacter(c);
  }
}

void AnsiReader::EraseToLineEnd() {
  FillCells(&page_.At(column_, row_), page_.Row(row_) + kPageColumns, Cell{0x20, attribute_});
}

void AnsiReader::Final(uint8_t c) {
  switch (c) {
    case 'A':
      row_ = std::max(1, row_ - Count(1));
      break;
    case 'B':
      row_ = std::min(kLastRow, row_ + Count(1));
      break;
    case 'C':
      column_ = std::min(kPageColumns, column_ + Count(1));
      break;
    case 'D':
      column_ = std::max(1, column_ - Count(1));
      break;
    case 'H':
    case 'f':
      row_ = std::min(kLastRow, Count(1));
      column_ = std::min(kPageColumns, Count(2));
      break;
    case 'J':
      if (Parameter(1) == 0) {
        EraseToLineEnd();
      } else if (Parameter(1) == 1 || Parameter(1) == 2) {
        FillCells(page_.Row(1), page_.Row(kPictureRows + 1), kBlankCell);
        row_ = 1;
        column_ = 1;
      }
      break;
    case 'K':
      EraseToLineEnd();
      break;
    case 'm':
      SetColours();
      break;
    case 's':
      savedColumn_ = column_;
      savedRow_ = row_;
      break;
    case 'u':
      column_ = savedColumn_;
      row_ = savedRow_;
      break;
    default:
      break;
  }
}

void AnsiReader::SetColours() {
  const int count = std::min<int>(parameterCount_, int(parameters_.size()));
  uint8_t a = attribute_;
  for (int i = 1; i <= count; ++i) {
    const int p = parameters_[std::size_t(i - 1)];
    if (p == 0) {
      a = 0x07;
    } else if (p == 1) {
      a |= 0x08;
    } else if (p == 5) {
      a |= 0x80;
    } else if (p == 7) {
      a = uint8_t((a & 0x80) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
    } else if (p == 25) {
      a &= 0x7F;
    } else if (p >= 30 && p <= 37) {
      a = uint8_t((a & 0xF8) | kPcColour[p - 30]);
    } else if (p >= 40 && p <= 47) {
      a = uint8_t((a & 0x8F) | (kPcColour[p - 40] << 4));
    }
  }
  attribute_ = a;
}

void DecodeAnsi(ByteSpan bytes, PageBuffer& page) {
  AnsiReader reader(page);
  reader.Feed(bytes);
}

FormatResult ReadAnsi(const std::string& path, PageBuffer& page) {
  AnsiReader reader(page);
  return StreamFile(path, [&](ByteSpan block) { return reader.Feed(block); });
}

}  // namespace kolbrix
