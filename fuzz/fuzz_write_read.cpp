// Any picture written in a format of the writer table (the save menu's and kolconv's) and read
// back through the load command's reader: every cell comes back, or what the format cannot
// keep is in its notice. The text streams count the glyphs of control bytes they write as they
// are, and with safe controls write look-alikes that read back; WWIV and Renegade tell the colours they change; a text
// stream sends blanks on black as cursor moves, so only their being blank on black is kept.
// XBin is also written by hand with a palette and a font of its own, of 1 to 32 rows a glyph.
// The picture is sized to the input: one cell for every two bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "biosfont/bios_fonts.h"
#include "formats/control_glyphs.h"
#include "formats/picture_loader.h"
#include "formats/picture_writers.h"
#include "formats/sauce.h"
#include "formats/xbin.h"

using namespace kolbrix;

namespace {

struct Written {
  const char* writer;  // its row of the table; null: XBin by hand
  bool eighty;         // 80 columns wide
  bool text;           // a text stream the ANSI reader reads
  bool ownColours;     // changes colours it cannot show, and says so
  bool pcboard = false;
};
constexpr Written kWritten[] = {
    {"bin", false, false, false}, {"xb", false, false, false},  {"adf", true, false, false},
    {"ans", true, true, false},   {"pcb", true, true, false, true},   {"avt", true, true, false},
    {"wwv", true, true, true},    {"an1", true, true, true},    {nullptr, false, false, false},
};

bool BlankOnBlack(Cell cell) { return cell.character == 0x20 && (cell.attribute & 0xF0) == 0; }

// A blank shows by its background alone.
bool ShowsAlike(Cell written, Cell got) {
  if (written.character != 0x20) return got == written;
  return got.character == 0x20 && (got.attribute & 0xF0) == (written.attribute & 0xF0);
}

// An XBin of the picture, uncompressed or compressed, with its own 16 colours and a font of
// `fontHeight` rows, taken from the fuzzer's bytes.
ByteVector HandMadeXbin(const Picture& picture, int fontHeight, bool compressed,
                        const uint8_t* colours, Palette& palette, Font& font) {
  ByteVector file = {'X', 'B', 'I', 'N', 0x1A};
  const int width = picture.Width(), height = picture.Rows();
  file.insert(file.end(), {uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                           uint8_t(height >> 8), uint8_t(fontHeight),
                           uint8_t(kXbinPalette | kXbinFont | kXbinNonBlink |
                                   (compressed ? kXbinCompressed : 0))});
  for (int i = 0; i < 48; ++i) file.push_back(colours[i] & 0x3F);
  for (int glyph = 0; glyph < 256; ++glyph)
    for (int row = 0; row < fontHeight; ++row) file.push_back(uint8_t(glyph * 7 + row * 13));
  for (int row = 1; row <= height; ++row) {
    if (compressed) {
      CompressXbinRow(picture.Row(row), width, file);
    } else {
      for (int column = 0; column < width; ++column)
        file.insert(file.end(), {picture.Row(row)[column].character, picture.Row(row)[column].attribute});
    }
  }
  // What the load must make of them: the colours through the attribute map, the glyphs cut to
  // or padded out to 16 rows.
  for (int colour = 0; colour < 16; ++colour)
    for (int k = 0; k < 3; ++k)
      palette[std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3 + std::size_t(k)] =
          uint8_t(colours[colour * 3 + k] & 0x3F);
  for (int glyph = 0; glyph < 256; ++glyph)
    for (int row = 0; row < 16; ++row)
      font[std::size_t(glyph * 16 + row)] = row < fontHeight ? uint8_t(glyph * 7 + row * 13) : 0;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::size_t kHead = 2 + 48;  // the format, the width, a palette
  if (size < kHead) return 0;
  const Written& format = kWritten[data[0] % std::size(kWritten)];
  const int width = format.eighty ? kPageColumns : 1 + data[1] % 200;
  const std::size_t cells = (size - kHead) / 2;
  if (cells == 0) return 0;
  const int rows = int((cells + std::size_t(width) - 1) / std::size_t(width));
  const uint8_t* const colours = data + 2;

  Picture picture(width);
  for (std::size_t i = 0; i < cells; ++i)
    picture.At(int(i % std::size_t(width)) + 1, int(i / std::size_t(width)) + 1) =
        Cell{data[kHead + 2 * i], data[kHead + 1 + 2 * i]};
  picture.At(width, rows);  // a whole last row, blank where the input ran out

  ByteVector file;
  Palette palette = DefaultDacPalette(), expectedPalette = palette;
  Font font = BiosFont8x16(), expectedFont = font;
  const char* reader = "xb";
  if (format.writer != nullptr) {
    const PictureWriter& writer = *WriterNamed(format.writer);
    WriteOptions options;
    options.ansiSavingMethod = uint8_t(1 + (data[1] & 1));  // clear screen or home cursor
    if (format.text) {
      // As they are, the control glyphs are counted; read back, the look-alikes.
      const std::size_t controls = CountControlGlyphs(picture);
      const std::string raw = writer.encode(picture, palette, font, options).notice;
      if (controls > 0 && raw.find(std::to_string(controls) + (controls == 1 ? " cell" : " cells")) ==
                              std::string::npos)
        __builtin_trap();
      options.safeControls = true;
    }
    EncodedPicture encoded = writer.encode(picture, palette, font, options);
    if (!encoded.error.empty()) __builtin_trap();
    file = std::move(encoded.bytes);
    reader = format.writer;
  } else {
    file = HandMadeXbin(picture, 1 + data[1] % 32, data[1] & 0x80, colours, expectedPalette,
                        expectedFont);
  }
  // Cells whose last 128 bytes read as a SAUCE record are taken for one: a known limit of
  // files without a record of their own, left out here.
  if (FindSauce(file)) return 0;
  LoadedPicture loaded;
  loaded.palette = palette;
  loaded.font = font;
  // Written in code page 437, and read so: a short picture's bytes may pair up as UTF-8.
  if (!DecodePicture(file, *FormatNamed(reader), loaded,
                     LoadSettings{width, false, TextEncoding::kCp437}).ok())
    __builtin_trap();
  const Picture& got = loaded.picture;
  if (got.Width() != width) __builtin_trap();
  if (format.writer == nullptr) {
    if (!loaded.ownColours) __builtin_trap();
    for (int colour = 0; colour < 16; ++colour)
      for (int k = 0; k < 3; ++k) {
        const std::size_t reg = std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3 + std::size_t(k);
        if (loaded.palette[reg] != expectedPalette[reg]) __builtin_trap();
      }
    if (loaded.font != expectedFont) __builtin_trap();
  }

  const int lastUsedRow = FindLastUsedRow(picture);
  for (int row = 1; row <= std::max(rows, got.Rows()); ++row)
    for (int column = 1; column <= width; ++column) {
      Cell written = picture.Get(column, row);
      const Cell read = got.Get(column, row);
      if (format.text) written.character = SafeGlyph(written.character);
      // PCBoard's codes for colours 00 and FF save and restore the colour: such cells go out as
      // blanks of their background, counted in the notice.
      if (format.pcboard && (written.attribute == 0x00 || written.attribute == 0xFF))
        written = Cell{0x20, uint8_t(written.attribute & 0xF0)};
      // Rows past the last used row need not be written at all.
      if ((format.text || row > lastUsedRow) && BlankOnBlack(written) && BlankOnBlack(read)) continue;
      // Colours a format cannot show are its notice's; the characters must all come back.
      const bool same = format.ownColours ? written.character == read.character
                        : format.text     ? ShowsAlike(written, read)
                                          : written == read;
      if (!same) __builtin_trap();
    }
  return 0;
}
