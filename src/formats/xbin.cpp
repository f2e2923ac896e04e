#include "formats/xbin.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/picture_rows.h"

namespace kolbrix {

namespace {

constexpr char kXbinId[] = "XBIN\x1A";
constexpr int kMaxRun = 64;
constexpr int kMaxRows = 0xFFFF;  // the header's height
constexpr int kMaxFontHeight = 32;
constexpr int kFontRows = 16;  // a glyph of the editor's font
// The most the header, palette and font take: a 512-character font of 32 rows.
constexpr std::size_t kMaxPrefixBytes = kXbinHeaderBytes + kXbinPaletteBytes + 512 * 32;

enum RunType : uint8_t { kRaw = 0, kSameCharacter = 1, kSameAttribute = 2, kSameCell = 3 };

void PutWord(ByteVector& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

// Cells from `at` on that match the first in the given way, at most kMaxRun.
template <typename Same>
int RunLength(const Cell* cells, int at, int width, Same same) {
  int n = 1;
  while (at + n < width && n < kMaxRun && same(cells[at], cells[at + n])) ++n;
  return n;
}

// Puts decoded cells into the picture row after row, up to the header's height.
class CellSink {
 public:
  CellSink(Picture& picture, int height)
      : picture_(picture), capacity_(std::size_t(height) * std::size_t(picture.Width())) {}
  bool Full() const { return written_ >= capacity_; }
  void Put(uint8_t character, uint8_t attribute) {
    if (Full()) return;
    const int width = picture_.Width();
    picture_.At(int(written_ % std::size_t(width)) + 1, int(written_ / std::size_t(width)) + 1) =
        Cell{character, attribute};
    ++written_;
  }

 private:
  Picture& picture_;
  std::size_t capacity_ = 0;
  std::size_t written_ = 0;
};

// The image bytes, one at a time: pairs of character and attribute when raw, else runs, each
// a counter byte (type in bits 7..6, length - 1 in bits 5..0) and its data. Runs are meant to
// end at a row's end; one that goes on simply continues in the next row.
class ImageDecoder {
 public:
  ImageDecoder(CellSink& sink, bool compressed) : sink_(sink), compressed_(compressed) {}

  void Feed(uint8_t byte) {
    if (!compressed_) return Pair(byte);
    if (left_ == 0) {
      type_ = RunType(byte >> 6);
      left_ = (byte & 0x3F) + 1;
      first_ = true;
      return;
    }
    switch (type_) {
      case kRaw: return Pair(byte);
      case kSameCharacter:
      case kSameAttribute:
        if (first_) {
          held_ = byte;
          first_ = false;
        } else if (type_ == kSameCharacter) {
          Emit(held_, byte, 1);
        } else {
          Emit(byte, held_, 1);
        }
        return;
      case kSameCell:
        if (first_) {
          held_ = byte;
          first_ = false;
        } else {
          Emit(held_, byte, left_);
        }
        return;
    }
  }

 private:
  void Pair(uint8_t byte) {
    if (first_) {
      held_ = byte;
      first_ = false;
    } else {
      first_ = true;
      Emit(held_, byte, 1);
    }
  }
  void Emit(uint8_t character, uint8_t attribute, int count) {
    for (int i = 0; i < count; ++i) sink_.Put(character, attribute);
    if (compressed_) left_ -= count;
  }

  CellSink& sink_;
  bool compressed_;
  RunType type_ = kRaw;
  int left_ = 0;
  bool first_ = true;
  uint8_t held_ = 0;
};

void LoadPalette(const uint8_t* colours, Palette& palette) {
  for (int colour = 0; colour < 16; ++colour) {
    for (int component = 0; component < 3; ++component) {
      palette[std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3 + std::size_t(component)] =
          colours[colour * 3 + component] & 0x3F;
    }
  }
}

void LoadFont(const uint8_t* glyphs, int height, Font& font) {
  font.fill(0);
  const int rows = std::min(height, kFontRows);
  for (std::size_t code = 0; code < 256; ++code)
    std::memcpy(font.data() + code * kFontRows, glyphs + code * std::size_t(height), std::size_t(rows));
}

}  // namespace

std::optional<XbinHeader> ParseXbinHeader(ByteSpan file) {
  if (file.size() < kXbinHeaderBytes || std::memcmp(file.data(), kXbinId, 5) != 0)
    return std::nullopt;
  XbinHeader header;
  header.width = file[5] | (file[6] << 8);
  header.height = file[7] | (file[8] << 8);
  header.fontHeight = file[9];
  header.flags = file[10];
  return header;
}

// The shortest encoding of the row: for every cell, the cheapest way to write the rest of the
// row from there, over runs of each kind and every length up to 64 (a run of n equal cells
// takes 3 bytes, of n equal characters or attributes 2 + n, of n raw cells 1 + 2n). Runs end
// at the row's end, as readers expect.
void CompressXbinRow(const Cell* cells, int width, ByteVector& out) {
  struct Step {
    int cost = 0;  // bytes from this cell to the row's end
    RunType type = kRaw;
    int length = 0;
  };
  std::vector<Step> best(std::size_t(width) + 1);
  for (int at = width - 1; at >= 0; --at) {
    Step& step = best[std::size_t(at)];
    step.cost = -1;
    auto consider = [&](RunType type, int length, int bytes) {
      const int cost = bytes + best[std::size_t(at + length)].cost;
      if (step.cost < 0 || cost < step.cost) step = Step{cost, type, length};
    };
    const int longest = std::min(kMaxRun, width - at);
    const int cell = RunLength(cells, at, width, [](Cell a, Cell b) { return a == b; });
    const int character =
        RunLength(cells, at, width, [](Cell a, Cell b) { return a.character == b.character; });
    const int attribute =
        RunLength(cells, at, width, [](Cell a, Cell b) { return a.attribute == b.attribute; });
    // Of runs that cost the same, the longest and the first kind here.
    for (int n = cell; n >= 1; --n) consider(kSameCell, n, 3);
    for (int n = character; n >= 1; --n) consider(kSameCharacter, n, 2 + n);
    for (int n = attribute; n >= 1; --n) consider(kSameAttribute, n, 2 + n);
    for (int n = longest; n >= 1; --n) consider(kRaw, n, 1 + 2 * n);
  }
  for (int at = 0; at < width;) {
    const Step& step = best[std::size_t(at)];
    out.push_back(uint8_t(step.type << 6 | (step.length - 1)));
    const Cell* run = cells + at;
    switch (step.type) {
      case kSameCell:
        out.push_back(run->character);
        out.push_back(run->attribute);
        break;
      case kSameCharacter:
        out.push_back(run->character);
        for (int i = 0; i < step.length; ++i) out.push_back(run[i].attribute);
        break;
      case kSameAttribute:
        out.push_back(run->attribute);
        for (int i = 0; i < step.length; ++i) out.push_back(run[i].character);
        break;
      case kRaw:
        for (int i = 0; i < step.length; ++i) {
          out.push_back(run[i].character);
          out.push_back(run[i].attribute);
        }
        break;
    }
    at += step.length;
  }
}

FormatResult EncodeXbin(PictureView picture, const Palette& palette, const Font& font,
                        ByteVector& out, int fontHeight, const Font* highFont) {
  fontHeight = std::clamp(fontHeight, 1, kFontRows);
  const int rows = WrittenRows(picture);
  if (rows > kMaxRows)
    return FormatResult::Failure("its " + std::to_string(rows) + " rows are more than an XBin holds (" +
                                 std::to_string(kMaxRows) + ")");
  ByteVector image;
  for (int row = 1; row <= rows; ++row) CompressXbinRow(picture.Row(row), picture.width, image);
  const std::size_t raw = std::size_t(rows) * std::size_t(picture.width) * 2;
  const bool compressed = image.size() < raw;

  out.assign(kXbinId, kXbinId + 5);
  PutWord(out, picture.width);
  PutWord(out, rows);
  out.push_back(uint8_t(fontHeight));
  out.push_back(uint8_t(kXbinPalette | kXbinFont | kXbinNonBlink | (compressed ? kXbinCompressed : 0) |
                        (highFont != nullptr ? kXbin512Characters : 0)));
  for (uint8_t reg : kColourRegisterMap)
    out.insert(out.end(), palette.begin() + reg * 3, palette.begin() + reg * 3 + 3);
  for (const Font* glyphs : {&font, highFont}) {
    if (glyphs == nullptr) continue;
    for (std::size_t code = 0; code < 256; ++code)
      out.insert(out.end(), glyphs->begin() + long(code * kFontRows),
                 glyphs->begin() + long(code * kFontRows) + fontHeight);
  }
  if (compressed) {
    out.insert(out.end(), image.begin(), image.end());
  } else {
    const uint8_t* first = reinterpret_cast<const uint8_t*>(picture.cells);
    out.insert(out.end(), first, first + raw);
  }
  return {};
}

FormatResult ReadXbin(PictureInput& input, LoadedPicture& loaded) {
  ByteVector prefix;
  FormatResult result = input.Read(kMaxPrefixBytes, prefix);
  if (!result.ok()) return result;
  const auto header = ParseXbinHeader(prefix);
  if (!header) return FormatResult::Failure("not an XBin file (it does not begin with XBIN)");
  if (header->width > kMaxPictureWidth)
    return FormatResult::Failure("the picture is " + std::to_string(header->width) +
                                 " columns wide, more than " + std::to_string(kMaxPictureWidth));
  const bool hasFont = header->flags & kXbinFont;
  if (hasFont && (header->fontHeight < 1 || header->fontHeight > kMaxFontHeight))
    return FormatResult::Failure("its font height " + std::to_string(header->fontHeight) +
                                 " is not 1 to 32");
  const std::size_t glyphs = header->flags & kXbin512Characters ? 512 : 256;
  const std::size_t paletteAt = kXbinHeaderBytes;
  const std::size_t fontAt = paletteAt + (header->flags & kXbinPalette ? kXbinPaletteBytes : 0);
  const std::size_t imageAt = fontAt + (hasFont ? glyphs * std::size_t(header->fontHeight) : 0);
  if (prefix.size() < imageAt) return FormatResult::Failure("the file ends inside its palette or font");

  if (header->flags & kXbinPalette) LoadPalette(prefix.data() + paletteAt, loaded.palette);
  if (hasFont) {
    const uint8_t* font = prefix.data() + fontAt;
    LoadFont(font, header->fontHeight, loaded.font);
    if (glyphs == 512) {
      loaded.highFont.emplace();
      LoadFont(font + 256 * std::size_t(header->fontHeight), header->fontHeight, *loaded.highFont);
    }
    // Cells are the font's height, up to the 16 rows a glyph slot holds.
    loaded.fontHeight = std::min(header->fontHeight, kFontRows);
    const std::string height = "its font is " + std::to_string(header->fontHeight) + " rows high: ";
    if (header->fontHeight > kFontRows)
      loaded.notes.push_back(height + "the top 16 rows of each glyph loaded");
    if (glyphs == 512) {
      loaded.notes.push_back("its 512-character font: the first 256 characters loaded");
      ++loaded.fontNotes;
    }
    if (header->fontHeight < kFontRows) {
      loaded.notes.push_back(height + "the glyphs fill the top of 16-row cells");
      ++loaded.fontNotes;
    }
  }
  loaded.ownColours = header->flags & (kXbinPalette | kXbinFont);

  loaded.picture.Reset(std::max(header->width, 1));
  if (header->width == 0) return {};
  const int height = std::min(header->height, loaded.picture.MaxRows());
  loaded.height = height;
  if (height < header->height) loaded.picture.MarkCut();
  if (height < header->height)
    loaded.notes.push_back("only the first " + std::to_string(height) + " of its " +
                           std::to_string(header->height) + " rows loaded");
  CellSink sink(loaded.picture, height);
  ImageDecoder decoder(sink, header->flags & kXbinCompressed);
  std::size_t at = 0;
  result = input.Stream([&](ByteSpan block) {
    for (std::size_t i = at < imageAt ? imageAt - at : 0; i < block.size() && !sink.Full(); ++i)
      decoder.Feed(block[i]);
    at += block.size();
    return !sink.Full();
  });
  if (result.ok() && !sink.Full())
    loaded.notes.push_back("the image ends after " + std::to_string(loaded.picture.Rows()) +
                           " of its " + std::to_string(header->height) + " rows");
  return result;
}

}  // namespace kolbrix
