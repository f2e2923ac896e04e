/*
 * Loads a canvas from an ANSI, BIN, XBin or ADF file and encodes it back with a SAUCE record.
 * Loading lets the format's reader fill a LoadedPicture, copies that into a blank canvas, and then
 * adds the flags and the record's texts. Encoding runs the other way: the picture's bytes come
 * first, then AppendSauce adds the texts and flags. Texts are UTF-8 in the document and CP437 in
 * the file, so they are converted at this border.
 */
#include "net/canvas_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "biosfont/bios_fonts.h"
#include "disk/replacing_file.h"
#include "formats/adf.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/bin.h"
#include "formats/picture_input.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/xbin.h"
#include "net/wire_text.h"

namespace kolbrix {

namespace {

constexpr std::size_t kTitleField = 35;
constexpr std::size_t kFontNameField = 22;
constexpr std::size_t kMaxCommentLines = 255;

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SauceDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Checks for eight digits only, not for a real calendar day; AppendSauce writes today's date in
// place of anything else.
bool IsSauceDate(const std::string& date) {
  return date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The rows a record gives a character picture.
int SauceRows(const FoundSauce& sauce) {
  constexpr uint8_t kCharacter = 1, kXbin = 6;
  const SauceRecord& record = sauce.record;
  // Other data types give 0, which leaves the row count in LoadCanvasFile as it was, since that
  // takes the larger of the two.
  return record.dataType == kCharacter || record.dataType == kXbin ? record.tInfo2 : 0;
}

FormatResult ReadAnsiFromTop(PictureInput& input, LoadedPicture& loaded) {
  loaded.picture.Reset(input.Columns(kPageColumns));
  AnsiReader reader(loaded.picture, loaded.palette, LinesEndWithoutCarriageReturn(input));
  return input.StreamText([&](ByteSpan block) {
    reader.Feed(block);
    return true;
  });
}

void TakeSauce(const FoundSauce& sauce, CanvasFileFormat format, CanvasDocument& document) {
  const SauceRecord& record = sauce.record;
  document.title = Cp437ToWireText(record.title);
  document.author = Cp437ToWireText(record.author);
  document.group = Cp437ToWireText(record.group);
  document.date = record.date;
  std::string comments;
  for (std::size_t i = 0; i < sauce.commentLines.size(); ++i)
    comments += (i ? "\n" : "") + Cp437ToWireText(sauce.commentLines[i]);
  document.comments = comments;
  const SauceDisplay display = SauceDisplayOf(record);
  document.use9pxFont = display.nineDotCells.value_or(false);
  // For these two formats the record itself carries the blink flag and the font name. An XBin's
  // iCE flag comes from its header and must not be overwritten here.
  if (format == CanvasFileFormat::kAnsi || format == CanvasFileFormat::kBin) {
    // A record that says nothing about blinking leaves iCE colours off.
    document.iceColours = display.blink.has_value() && !*display.blink;
    if (!record.tInfoS.empty()) document.fontName = Cp437ToWireText(record.tInfoS);
  }
}

// Comment lines of at most 64 bytes: longer lines go on in the next.
std::vector<std::string> CommentLines(const std::string& comments) {
  std::vector<std::string> lines;
  if (comments.empty()) return lines;
  std::size_t start = 0;
  // The <= keeps a last empty line: "a\n" gives "a" and then "". The limit of 255 lines lets the
  // count fit the record's single byte.
  while (start <= comments.size() && lines.size() < kMaxCommentLines) {
    std::size_t end = comments.find('\n', start);
    if (end == std::string::npos) end = comments.size();
    // Converting before cutting makes the limit count CP437 bytes, so no UTF-8 sequence is split.
    std::string line = WireTextToCp437(std::string_view(comments).substr(start, end - start));
    // The body runs at least once, so that an empty line is stored too. A line of 150 bytes
    // becomes pieces of 64, 64 and 22.
    do {
      lines.push_back(line.substr(0, std::min(line.size(), kSauceCommentLineSize)));
      line.erase(0, std::min(line.size(), kSauceCommentLineSize));
    } while (!line.empty() && lines.size() < kMaxCommentLines);
    start = end + 1;
  }
  return lines;
}

SauceFormat SauceFormatOf(CanvasFileFormat format) {
  switch (format) {
    case CanvasFileFormat::kAnsi: return SauceFormat::kAnsi;
    case CanvasFileFormat::kBin: return SauceFormat::kBin;
    case CanvasFileFormat::kXbin: return SauceFormat::kXbin;
    case CanvasFileFormat::kAdf: return SauceFormat::kCharacter;
  }
  return SauceFormat::kCharacter;
}

void AppendSauce(const CanvasDocument& document, CanvasFileFormat format, ByteVector& out) {
  // Taken before anything is appended, so the record gets the size of the picture data alone.
  const uint32_t size = uint32_t(out.size());
  const std::vector<std::string> comments = CommentLines(document.comments);
  const SaucePicture described{SauceFormatOf(format), document.Columns(), document.Rows(),
                               document.use9pxFont, false, !document.iceColours};
  SauceBytes bytes = BuildSauceRecord(
      WireTextToCp437(document.title), WireTextToCp437(document.author),
      WireTextToCp437(document.group), IsSauceDate(document.date) ? document.date : Today(), size,
      described);
  // Skips the first byte of the built block. The end-of-file byte is pushed separately below,
  // because the comments have to stand between it and the record.
  uint8_t* record = bytes.data() + 1;
  // The record's title has room for 35 characters, which the peers fill.
  const std::string title = WireTextToCp437(document.title);
  // Clears the whole field first: a title of 10 characters is followed by 25 spaces, and one of 40
  // is cut to 35.
  std::memset(record + 7, ' ', kTitleField);
  std::memcpy(record + 7, title.data(), std::min(title.size(), kTitleField));
  record[104] = uint8_t(comments.size());
  // The same two formats for which TakeSauce reads a font name back; the name is padded with
  // zeros, not spaces.
  if (format == CanvasFileFormat::kAnsi || format == CanvasFileFormat::kBin) {
    const std::string font = WireTextToCp437(document.fontName);
    std::memset(record + 106, 0, kFontNameField);
    std::memcpy(record + 106, font.data(), std::min(font.size(), kFontNameField));
  }
  out.push_back(kEndOfFileByte);
  if (!comments.empty()) {
    static constexpr char kCommentId[] = "COMNT";
    // Five bytes, without the string's closing zero.
    out.insert(out.end(), kCommentId, kCommentId + 5);
    for (const std::string& line : comments) {
      out.insert(out.end(), line.begin(), line.end());
      // Each comment line fills its slot exactly, so 20 bytes get 44 spaces. The unsigned
      // subtraction relies on CommentLines never returning a longer line.
      out.insert(out.end(), kSauceCommentLineSize - line.size(), ' ');
    }
  }
  out.insert(out.end(), record, record + kSauceRecordSize);
}

}  // namespace

std::optional<CanvasFileFormat> CanvasFileFormatFor(const std::string& path) {
  const std::string name = FormatForName(path).name;
  // ANSI is also what names of no known format get.
  if (name == "ans") return CanvasFileFormat::kAnsi;
  if (name == "bin") return CanvasFileFormat::kBin;
  if (name == "xb") return CanvasFileFormat::kXbin;
  if (name == "adf") return CanvasFileFormat::kAdf;
  return std::nullopt;
}

bool FormatHoldsCanvas(CanvasFileFormat format, int columns, int rows) {
  if (!CanvasSizeAllowed(columns, rows)) return false;
  switch (format) {
    case CanvasFileFormat::kAnsi:
    case CanvasFileFormat::kAdf: return columns <= kPageColumns;
    case CanvasFileFormat::kBin: return columns % 2 == 0 && columns <= 510;
    case CanvasFileFormat::kXbin: return columns <= 65535 && rows <= 65535;
  }
  return false;
}

FormatResult LoadCanvasFile(const std::string& path, CanvasFileFormat format, CanvasDocument& document) {
  PictureInput input;
  if (FormatResult opened = input.Open(path); !opened.ok()) return opened;
  LoadedPicture loaded;
  // Defaults go in before the reader runs, so a palette or font that it does not set is still
  // usable.
  loaded.palette = DefaultDacPalette();
  loaded.font = BiosFont8x16();
  loaded.sauce = input.Sauce();
  loaded.picture.Reset(kPageColumns);
  FormatResult read;
  switch (format) {
    case CanvasFileFormat::kAnsi: read = ReadAnsiFromTop(input, loaded); break;
    case CanvasFileFormat::kBin: read = ReadBin(input, loaded); break;
    case CanvasFileFormat::kXbin: read = ReadXbin(input, loaded); break;
    case CanvasFileFormat::kAdf: read = ReadAdf(input, loaded); break;
  }
  // A failed open or read returns before document is assigned, so the caller's canvas stays as it
  // was.
  if (!read.ok()) return read;

  const int columns = loaded.picture.Width();
  // A file without any used rows still gives a canvas one row deep.
  int rows = std::max(loaded.picture.Rows(), 1);
  // The record can only add rows: 30 rows read and 50 named give 50, while 20 named leave 30.
  // MaxRows caps what a record may ask for.
  if (loaded.sauce) rows = std::max(rows, std::min(SauceRows(*loaded.sauce), loaded.picture.MaxRows()));
  // This replaces the whole document, so the palette, flags and texts must be set after it. Rows
  // beyond those read stay blank.
  document = BlankCanvas(columns, rows);
  for (int row = 1; row <= loaded.picture.Rows(); ++row)
    std::copy_n(loaded.picture.Row(row), columns, document.picture.Row(row));
  document.palette = CanvasPaletteOf(loaded.palette);
  if (format == CanvasFileFormat::kXbin) {
    ByteVector header;
    // If the header cannot be read again or parsed, iCE colours stay off and the load still
    // succeeds.
    if (input.Read(kXbinHeaderBytes, header).ok())
      if (const auto parsed = ParseXbinHeader(header)) document.iceColours = (parsed->flags & kXbinNonBlink) != 0;
  }
  if (loaded.sauce) TakeSauce(*loaded.sauce, format, document);
  return {};
}

ByteVector EncodeCanvasFile(const CanvasDocument& document, CanvasFileFormat format) {
  const PictureView picture = document.picture;
  // Registers outside the 16 text colours come from the default DAC palette.
  const Palette dac = DacPaletteOf(document.palette, DefaultDacPalette());
  ByteVector out;
  switch (format) {
    case CanvasFileFormat::kAnsi: out = EncodeAnsi(picture, 1); break;
    case CanvasFileFormat::kBin:
      // A BIN file's length is its only row count: blank rows at the end are kept as rows.
      out = EncodeBin(picture);
      // Each pass adds one cell of two bytes. A canvas of 80 by 25 needs 4000 bytes, so if the
      // writer stopped after 20 rows, at 3200, 400 blank cells follow.
      while (out.size() < std::size_t(document.Columns()) * std::size_t(document.Rows()) * 2) {
        out.push_back(kBlankCell.character);
        out.push_back(kBlankCell.attribute);
      }
      break;
    case CanvasFileFormat::kXbin:
      (void)EncodeXbin(picture, dac, BiosFont8x16(), out);
      // The writer marks every file non-blink; a canvas without iCE colours blinks.
      if (!document.iceColours && out.size() > 10) out[10] &= uint8_t(~kXbinNonBlink);
      break;
    case CanvasFileFormat::kAdf: out = EncodeAdf(picture, dac, BiosFont8x16()); break;
  }
  // Has to come last, since it measures the picture's bytes and appends behind them.
  AppendSauce(document, format, out);
  return out;
}

FormatResult SaveCanvasFile(const std::string& path, const CanvasDocument& document,
                            CanvasFileFormat format) {
  return ReplaceWith(path, EncodeCanvasFile(document, format));
}

FormatResult ReplaceWith(const std::string& path, ByteSpan bytes) {
  const int error = ReplaceFileWith(path, bytes);
  if (error != 0) return FormatResult::Failure(CannotWriteText(path, error));
  return FormatResult{{}, uint32_t(bytes.size()), {}};
}

std::string BackupPathFor(const std::string& path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot at or before the start of the name is no extension: "dir.d/canvas" has its dot at 3 and
  // its name at 6, and ".ans" has both at 0. Both get the stamp at the end.
  if (dot == std::string::npos || dot <= nameStart) return path + "." + stamp;
  return path.substr(0, dot) + "." + stamp + path.substr(dot);
}

}  // namespace kolbrix
