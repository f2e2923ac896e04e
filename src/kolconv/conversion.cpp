#include "kolconv/conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "biosfont/bios_fonts.h"
#include "disk/replacing_file.h"
#include "formats/control_glyphs.h"
#include "formats/picture_rows.h"
#include "formats/picture_writers.h"
#include "formats/png/png_writer.h"
#include "formats/sauce.h"
#include "kolconv/animation.h"
#include "kolconv/output_target.h"
#include "kolconv/picture_look.h"
#include "text/terminal_safe.h"
#include "text/upper_case.h"

namespace kolbrix::kolconv {

namespace {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
  std::string base = BaseName(path);
  const std::size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SauceDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The SAUCE record at the end of a file, read from its last bytes only.
std::optional<FoundSauce> SauceOf(const std::string& path, uintmax_t size) {
  std::ifstream in(path, std::ios::binary);
  const uintmax_t length = std::min<uintmax_t>(size, kSauceTailLength);
  ByteVector tail(length);
  in.seekg(std::streamoff(size - length));
  in.read(reinterpret_cast<char*>(tail.data()), std::streamsize(length));
  if (!in) return std::nullopt;
  return FindSauce(tail);
}

// The fields are code page 437 from the file: never raw to a terminal.
std::string Quoted(const std::string& text) { return "\"" + TerminalSafeCp437(text) + "\""; }

std::string InfoText(const std::string& input, const PictureFormat& format, const Picture& picture) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(input, error);
  std::string text = TerminalSafe(input) + ": " + format.label + ", " +
                     (error ? std::string("size unknown") : std::to_string(size) + " bytes") + ", " +
                     std::to_string(picture.Width()) + " columns, last used row " +
                     std::to_string(FindLastUsedRow(picture)) + "\n";
  auto sauce = error ? std::nullopt : SauceOf(input, size);
  if (!sauce) return text + "  no SAUCE record\n";
  const SauceRecord& s = sauce->record;
  char flags[8];
  std::snprintf(flags, sizeof flags, "0x%02X", s.flags);
  text += "  SAUCE title " + Quoted(s.title) + ", author " + Quoted(s.author) + ", group " +
          Quoted(s.group) + ", date " + Quoted(s.date) + "\n";
  text += "  file size " + std::to_string(s.fileSize) + ", data type " +
          std::to_string(s.dataType) + ", file type " + std::to_string(s.fileType) + ", TInfo " +
          std::to_string(s.tInfo1) + " " + std::to_string(s.tInfo2) + " " +
          std::to_string(s.tInfo3) + " " + std::to_string(s.tInfo4) + ", flags " + flags;
  if (!s.tInfoS.empty()) text += ", TInfoS " + Quoted(s.tInfoS);
  text += ", " + std::to_string(sauce->commentLines.size()) + " comment lines\n";
  for (const std::string& line : sauce->commentLines)
    text += "    " + TerminalSafeCp437(line) + "\n";
  return text;
}

// Cells as high as the picture's font (8 lines for the BIOS's 8x8 one), and its second half.
RenderOptions RenderOptionsOf(const Options& options, const PictureLook& look,
                              const LoadedPicture& work) {
  return RenderOptions{look.dots, options.scale, look.blink, look.font8x8 ? 8 : work.fontHeight,
                       work.highFont && !look.font8x8 ? &*work.highFont : nullptr,
                       work.direct.Empty() ? nullptr : &work.direct, nullptr};
}

// The record that follows the output: the input's own, with the fields the switches give
// over it; a new one for the switches alone; and one where the format has no other place for
// the picture's size: the width of a BIN of another width than 80, the height of a text file
// whose last rows are blank. Null when there is none, or when the format has no place for one
// (`lost` then says what is left out).
std::optional<SauceToWrite> RecordFor(const Options& options, const PictureWriter& writer,
                                      const LoadedPicture& work, PictureView written,
                                      const PictureLook& look, std::string& lost) {
  const bool kept = work.sauce && !options.noSauce;
  const bool widthNeedsOne = writer.sauce == SauceFormat::kBin && written.width != kPageColumns;
  const bool text = writer.sauce == SauceFormat::kAnsi || writer.sauce == SauceFormat::kAscii ||
                    writer.sauce == SauceFormat::kPcboard || writer.sauce == SauceFormat::kAvatar;
  const bool heightNeedsOne =
      text && WrittenRows(written) > LastShownRow(written, writer.sauce == SauceFormat::kPcboard);
  const bool asked = options.sauceTitle || options.sauceAuthor || options.sauceGroup;
  if (!kept && !asked && !widthNeedsOne && !heightNeedsOne) return std::nullopt;
  if (!writer.takesSauce) {
    if (kept) lost = "its SAUCE record is left out: " + std::string(writer.name) + " output has no place for one";
    return std::nullopt;
  }
  SauceToWrite record;
  record.date = Today();
  if (kept) {
    const SauceRecord& read = work.sauce->record;
    record.title = read.title, record.author = read.author, record.group = read.group;
    if (!read.date.empty()) record.date = read.date;
    record.comments = work.sauce->commentLines;
    // The record's own display fields, unless a switch says how the picture is drawn.
    record.keepDisplay = !options.dots && !options.blink && !options.font8x8;
    record.flags = read.flags;
    record.fontName = read.tInfoS;
  }
  if (options.sauceTitle) record.title = *options.sauceTitle;
  if (options.sauceAuthor) record.author = *options.sauceAuthor;
  if (options.sauceGroup) record.group = *options.sauceGroup;
  record.picture = SaucePicture{writer.sauce, written.width, WrittenRows(written),
                                look.dots == 9, look.font8x8, look.blink};
  return record;
}

// What an output without a palette and font of its own leaves out of the picture's: the
// colours that differ from the VGA's, with the cells they change, and the glyphs.
void NoteColoursLeftOut(const PictureWriter& writer, const LoadedPicture& work,
                        std::vector<std::string>& notes) {
  if (writer.screenColours) return;
  const std::string kind = writer.name;
  if (!writer.truecolour) {
    const Palette vga = DefaultDacPalette();
    std::array<bool, 16> differs{};
    int colours = 0;
    for (std::size_t colour = 0; colour < 16; ++colour) {
      const std::size_t reg = std::size_t(kColourRegisterMap[colour]) * 3;
      differs[colour] = !std::equal(vga.begin() + long(reg), vga.begin() + long(reg) + 3,
                                    work.palette.begin() + long(reg));
      colours += differs[colour];
    }
    if (colours > 0) {
      std::size_t cells = 0;
      const PictureView picture = work.picture;
      for (int row = 1; row <= picture.rows; ++row)
        for (int column = 1; column <= picture.width; ++column) {
          const uint8_t a = picture.At(column, row).attribute;
          cells += differs[a & 0x0F] || differs[a >> 4];
        }
      notes.push_back("its own palette is left out (" + kind + " output has none): " +
                      std::to_string(colours) + " of its 16 colours differ from the VGA's, in " +
                      std::to_string(cells) + " cells");
    }
  }
  if (work.font != BiosFont8x16())
    notes.push_back("its own font is left out (" + kind + " output has none)");
}

// Colours given in 24 bits, which an output of the 16 text colours shows as the nearest.
void NoteDirectColours(const PictureWriter& writer, const LoadedPicture& work,
                       std::vector<std::string>& notes) {
  if (writer.truecolour || work.direct.Empty()) return;
  std::size_t cells = 0;
  const PictureView picture = work.picture;
  for (int row = 1; row <= picture.rows; ++row)
    for (int column = 1; column <= picture.width; ++column)
      cells += work.direct.Foreground(column, row) != 0 || work.direct.Background(column, row) != 0;
  if (cells > 0)
    notes.push_back(std::to_string(cells) + " cells of colours given in 24 bits take the nearest of the 16 (" +
                    writer.name + " output has no others)");
}

// What an output with a font of 256 glyphs of 16 rows leaves out of the picture's.
void NoteGlyphsLeftOut(const PictureWriter& writer, const LoadedPicture& work,
                       std::vector<std::string>& notes) {
  if (!writer.screenColours || writer.sauce == SauceFormat::kXbin) return;
  const std::string kind = writer.name;
  if (work.highFont)
    notes.push_back("the second half of its 512-character font is left out (" + kind +
                    " output holds 256 glyphs)");
  if (work.fontHeight != 16)
    notes.push_back("its font is " + std::to_string(work.fontHeight) + " rows high: " + kind +
                    " output holds 16-row glyphs, blank below");
}

// The output file's bytes, or an error text; `notes` get what the format could not keep.
std::string Encode(const Options& options, const std::string& input, LoadedPicture& work,
                   const PictureLook& look, ByteVector& out, std::vector<std::string>& notes) {
  const PictureWriter& writer = *options.to->writer;
  // As many rows as the file said, or as show something.
  const PictureView picture = SizedView(work);
  const std::string kind = ExtensionFor(*options.to).substr(1);
  // The editor's own formats hold 80 columns, the source and program exports a whole page.
  if (picture.width > kPageColumns && writer.reach != WriterReach::kAnyWidth && !options.crop)
    return "it is " + std::to_string(picture.width) + " columns wide, and " + kind +
           " output holds 80 (--crop keeps the left 80)";
  if (writer.reach == WriterReach::kWholePage && !options.crop && picture.height > kPictureRows)
    return "it has " + std::to_string(picture.height) + " rows, and " + kind +
           " output holds 400 (--crop keeps the top 400)";
  // What the file will hold: 80 columns for those formats; a BIN's width, in its record, is
  // twice a number.
  std::optional<Picture> fitted;
  if (writer.reach != WriterReach::kAnyWidth && picture.width != kPageColumns) {
    fitted = CroppedPicture(picture, kPageColumns);
  } else if (writer.sauce == SauceFormat::kBin && picture.width % 2 != 0) {
    fitted = CroppedPicture(picture, picture.width + 1);
    notes.push_back("BIN output holds even widths: a blank column makes it " +
                    std::to_string(picture.width + 1) + " wide");
  }
  PictureView written = fitted ? fitted->View() : picture;
  written.height = picture.height;
  WriteOptions write;
  write.ansiSavingMethod = options.ansiSavingMethod;
  write.save80thColumn = options.ascii80;
  write.exeStub = options.exeStub;
  if (writer.named) write.identifier = options.name.empty() ? DefaultIdentifier(input) : options.name;
  write.blink = look.blink;
  write.safeControls = options.safeControls;
  write.fontHeight = work.fontHeight;
  write.highFont = work.highFont ? &*work.highFont : nullptr;
  if (!work.direct.Empty()) write.direct = &work.direct;
  EncodedPicture encoded = writer.encode(written, work.palette, work.font, write);
  if (!encoded.error.empty()) return encoded.error;
  out = std::move(encoded.bytes);
  // The control glyphs are named last.
  if (writer.rawText && !options.safeControls && CountControlGlyphs(written) > 0)
    encoded.notice += " (--safe-controls writes look-alikes)";
  if (!encoded.notice.empty()) notes.push_back(std::move(encoded.notice));
  NoteColoursLeftOut(writer, work, notes);
  NoteGlyphsLeftOut(writer, work, notes);
  NoteDirectColours(writer, work, notes);
  std::string lost;
  if (const auto record = RecordFor(options, writer, work, written, look, lost)) {
    const ByteVector trailer = BuildSauceTrailer(*record, uint32_t(out.size()));
    out.insert(out.end(), trailer.begin(), trailer.end());
  }
  if (!lost.empty()) notes.push_back(std::move(lost));
  return {};
}

}  // namespace

std::string OutputPathFor(const Options& options, const std::string& input) {
  if (!options.directory.empty()) {
    std::string dir = options.directory;
    if (dir.back() != '/') dir += '/';
    return dir + Stem(input) + ExtensionFor(*options.to);
  }
  return options.output;
}

std::string DefaultIdentifier(const std::string& input) {
  std::string name;
  for (unsigned char c : Stem(input))
    name += std::isalnum(c) && c < 0x80 ? UpperCase(char(c)) : '_';
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(0, "_");
  if (name.size() > 20) name.resize(20);
  return name.size() < 2 ? "PICTURE" : name;
}

ConversionResult ConvertPicture(const Options& options, const std::string& input,
                                const std::string& outputPath, LoadedPicture& work) {
  ConversionResult result;
  const bool toFile = options.to && !outputPath.empty() && outputPath != "-";
  if (toFile) {
    if (std::string refused = RefusedTarget(outputPath, options.force); !refused.empty()) {
      result.error = input + ": " + refused;
      return result;
    }
  }
  work.palette = DefaultDacPalette();
  work.font = BiosFont8x16();
  const PictureFormat& format = options.from ? *options.from : FormatForName(input);
  FormatResult loaded = LoadPicture(
      input, format, work, LoadSettings{options.columns, options.columns > 0, options.inputEncoding});
  if (!loaded.ok()) {
    // A file that cannot be read is named by the error already; one a reader refuses is not.
    result.error = loaded.error.find(input) == std::string::npos ? input + ": " + loaded.error
                                                                 : loaded.error;
    return result;
  }
  // What does not fit in a picture's cells would be missing from every output, without a word.
  if (work.picture.Cut()) {
    result.error = input + ": more than " + std::to_string(kMaxPictureCells) +
                   " cells (64 MiB), the most a picture holds: only its first " +
                   std::to_string(work.picture.Rows()) + " rows could be read";
    return result;
  }
  // What the editor's display of the font leaves out, kolconv says by its output.
  for (std::size_t i = 0; i + work.fontNotes < work.notes.size(); ++i)
    result.notes.push_back(input + ": " + work.notes[i]);
  if (options.info) {
    std::string info = InfoText(input, format, work.picture);
    result.standardOutput.assign(info.begin(), info.end());
  }
  if (!options.to) return result;

  const PictureLook look = LookFor(options, work.sauce, work.font, work.iceColours);
  // An image goes to its file as it is drawn, never whole in memory; so does the image of a
  // lone input to standard output, where nothing else needs to be kept in order with it.
  if (options.to->IsImage() && (options.frames || !options.to->IsPng())) {
    const Font& font = ImageFont(look, work.font);
    const FormatResult made =
        WriteMovingPicture(options, input, format, work, font, RenderOptionsOf(options, look, work),
                           outputPath, toFile ? nullptr : &result.standardOutput);
    if (!made.ok()) result.error = input + ": " + made.error;
    return result;
  }
  if (options.to->IsPng()) {
    const PictureView picture = SizedView(work);
    const Font& font = ImageFont(look, work.font);
    const RenderOptions render = RenderOptionsOf(options, look, work);
    FormatResult made;
    if (toFile) {
      made = WritePicturePng(outputPath, picture, work.palette, font, render);
    } else if (options.inputs.size() == 1 && !options.info) {
      int writeError = 0;
      made = StreamPicturePng(picture, work.palette, font, render, [&](ByteSpan bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) return true;
        writeError = errno;
        return false;
      });
      if (writeError != 0)
        made.error = "cannot write standard output: " + std::string(std::strerror(writeError));
    } else {
      made = StreamPicturePng(picture, work.palette, font, render, [&](ByteSpan bytes) {
        result.standardOutput.insert(result.standardOutput.end(), bytes.begin(), bytes.end());
        return true;
      });
    }
    if (!made.ok()) result.error = input + ": " + made.error;
    if (!made.notice.empty()) result.notes.push_back(input + ": " + made.notice);
    return result;
  }
  ByteVector out;
  std::vector<std::string> notes;
  if (std::string error = Encode(options, input, work, look, out, notes); !error.empty()) {
    result.error = input + ": " + error;
    return result;
  }
  for (const std::string& note : notes) result.notes.push_back(input + ": " + note);
  if (!toFile) {
    result.standardOutput.insert(result.standardOutput.end(), out.begin(), out.end());
    return result;
  }
  // A pipe or a device named as the output is written into, never replaced by a file.
  if (const int error = ReplaceFileWith(outputPath, out, NotAFile::kStream))
    result.error = input + ": " + CannotWriteText(outputPath, error);
  return result;
}

}  // namespace kolbrix::kolconv
