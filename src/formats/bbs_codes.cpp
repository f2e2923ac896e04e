#include "formats/bbs_codes.h"

#include "biosfont/bios_fonts.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/picture_rows.h"

namespace kolbrix {

void AppendAttributeSgr(ByteVector& out, uint8_t attribute) {
  auto number = [&](int value) {
    if (value >= 10) out.push_back(uint8_t('0' + value / 10));
    out.push_back(uint8_t('0' + value % 10));
  };
  out.insert(out.end(), {0x1B, '[', '0', ';'});
  if (attribute & 0x08) out.insert(out.end(), {'1', ';'});
  if (attribute & 0x80) out.insert(out.end(), {'5', ';'});
  number(kAnsiColourTable[attribute & 0x0F]);
  out.push_back(';');
  number(kAnsiColourTable[(attribute >> 4) & 0x07] + 10);
  out.push_back('m');
}

void CodeTranslator::Translate(ByteSpan in, ByteVector& out) {
  for (uint8_t c : in) {
    // The letters of an escape sequence are the sequence's own, never a code.
    if (escape_ == Escape::AfterEscape) {
      escape_ = c == '[' ? Escape::Control : Escape::None;
    } else if (escape_ == Escape::Control) {
      if (c >= 0x40 && c <= 0x7E) escape_ = Escape::None;
    } else if (Code(c, out)) {
      continue;
    } else if (c == 0x1B) {
      escape_ = Escape::AfterEscape;
    }
    out.push_back(c);
  }
}

void CodeTranslator::Finish(ByteVector& out) { Release(out); }

void CodeTranslator::Release(ByteVector& out) {
  out.insert(out.end(), held_.begin(), held_.end());
  held_.clear();
}

void AppendHomeCursor(ByteVector& out) { out.insert(out.end(), {0x1B, '[', '1', ';', '1', 'H'}); }

ByteVector CodeRowWriter::Encode(PictureView picture) {
  ByteVector out;
  const int lastUsedRow = WrittenRows(picture);
  out.reserve(std::size_t(lastUsedRow) * std::size_t(picture.width) * 2 + 16);
  Header(out);
  width_ = picture.width;
  for (int r = 1; r <= lastUsedRow; ++r) {
    const Cell* row = picture.Row(r);
    int end = picture.width;
    while (end > 0 && row[end - 1].character == 0x20 && (row[end - 1].attribute & 0xF0) == 0)
      --end;
    for (int column = 0; column < end;) {
      if (forceColour_ || !ShowsInCurrent(row[column])) {
        forceColour_ = false;
        current_ = Shown(row[column].attribute);
        Colour(current_, out);
      }
      column += Text(row, column, end, out);
    }
    if (end < picture.width) {
      out.push_back(0x0D);
      out.push_back(0x0A);
      forceColour_ = false;
    }
  }
  return out;
}

int CodeRowWriter::Text(const Cell* row, int column, int end, ByteVector& out) {
  (void)end;
  out.push_back(row[column].character);
  return 1;
}

bool CodeRowWriter::NextMayBe(const Cell* row, int column, int end, bool (*next)(uint8_t)) const {
  if (column + 1 < end) return next(row[column + 1].character);
  return end == width_;
}

bool CodeRowWriter::ShowsInCurrent(Cell cell) const {
  const uint8_t shown = Shown(cell.attribute);
  return shown == current_ || (cell.character == 0x20 && (shown & 0xF0) == (current_ & 0xF0));
}

FormatResult ReadTranslated(PictureInput& input, LoadedPicture& loaded, CodeTranslator& translator) {
  loaded.picture.Reset(input.Columns(loaded.picture.Width()));
  AnsiReader reader(loaded.picture, loaded.palette, LinesEndWithoutCarriageReturn(input));
  ByteVector ansi;
  FormatResult result = input.StreamText([&](ByteSpan block) {
    ansi.clear();
    translator.Translate(block, ansi);
    reader.Feed(ansi);
    return true;
  });
  if (result.ok()) {
    ansi.clear();
    translator.Finish(ansi);
    reader.Feed(ansi);
  }
  return result;
}

void DecodeTranslated(ByteSpan file, Picture& picture, CodeTranslator& translator) {
  PictureInput input(file);
  LoadedPicture loaded{std::move(picture), DefaultDacPalette(), {}, false, std::nullopt, {}};
  (void)ReadTranslated(input, loaded, translator);
  picture = std::move(loaded.picture);
}

}  // namespace kolbrix
