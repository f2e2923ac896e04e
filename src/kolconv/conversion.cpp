#include "kolconv/conversion.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "biosfont/bios_fonts.h"
#include "disk/replacing_file.h"
#include "formats/picture_writers.h"
#include "formats/png/png_writer.h"
#include "formats/sauce.h"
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

RenderOptions RenderOptionsOf(const Options& options, const PictureLook& look) {
  return RenderOptions{look.dots, options.scale, look.blink, look.font8x8 ? 8 : kGlyphRows};
}

// The output file's bytes, or an error text; `notice` says what the format could not keep.
std::string Encode(const Options& options, const std::string& input, const Picture& picture,
                   const Palette& palette, const Font& font, const PictureLook& look,
                   ByteVector& out, std::string& notice) {
  const PictureWriter& writer = *options.to->writer;
  const std::string kind = ExtensionFor(*options.to).substr(1);
  // The editor's own formats hold 80 columns, the source and program exports a whole page.
  if (picture.Width() > kPageColumns && writer.reach != WriterReach::kAnyWidth && !options.crop)
    return "it is " + std::to_string(picture.Width()) + " columns wide, and " + kind +
           " output holds 80 (--crop keeps the left 80)";
  if (writer.reach == WriterReach::kWholePage && !options.crop &&
      FindLastUsedRow(picture) > kPictureRows)
    return "it has " + std::to_string(FindLastUsedRow(picture)) + " rows, and " + kind +
           " output holds 400 (--crop keeps the top 400)";
  WriteOptions write;
  write.ansiSavingMethod = options.ansiSavingMethod;
  write.save80thColumn = options.ascii80;
  write.exeStub = options.exeStub;
  if (writer.named) write.identifier = options.name.empty() ? DefaultIdentifier(input) : options.name;
  write.blink = look.blink;
  EncodedPicture encoded = writer.encode(picture, palette, font, write);
  if (!encoded.error.empty()) return encoded.error;
  out = std::move(encoded.bytes);
  notice = std::move(encoded.notice);
  if (options.appendSauce) {
    const bool ownWidth = writer.reach == WriterReach::kAnyWidth;
    const int rows = ownWidth || picture.Width() <= kPageColumns
                         ? FindLastUsedRow(picture)
                         : FindLastUsedRow(CroppedPicture(picture, kPageColumns));
    const SaucePicture described{writer.sauce, ownWidth ? picture.Width() : kPageColumns, rows,
                                 look.dots == 9, look.font8x8, look.blink};
    SauceBytes record = BuildSauceRecord(options.sauceTitle, options.sauceAuthor,
                                         options.sauceGroup, Today(), uint32_t(out.size()),
                                         described);
    out.insert(out.end(), record.begin(), record.end());
  }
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
  FormatResult loaded = LoadPicture(input, format, work, 
                                    LoadSettings{options.columns, options.columns > 0});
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
  for (const std::string& note : work.notes) result.notes.push_back(input + ": " + note);
  if (options.info) {
    std::string info = InfoText(input, format, work.picture);
    result.standardOutput.assign(info.begin(), info.end());
  }
  if (!options.to) return result;

  const PictureLook look = LookFor(options, work.sauce, work.font);
  // An image goes to its file as it is drawn, never whole in memory; so does the image of a
  // lone input to standard output, where nothing else needs to be kept in order with it.
  if (options.to->IsPng()) {
    const Font& font = ImageFont(look, work.font);
    const RenderOptions render = RenderOptionsOf(options, look);
    FormatResult made;
    if (toFile) {
      made = WritePicturePng(outputPath, work.picture, work.palette, font, render);
    } else if (options.inputs.size() == 1 && !options.info) {
      int writeError = 0;
      made = StreamPicturePng(work.picture, work.palette, font, render, [&](ByteSpan bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) return true;
        writeError = errno;
        return false;
      });
      if (writeError != 0)
        made.error = "cannot write standard output: " + std::string(std::strerror(writeError));
    } else {
      made = StreamPicturePng(work.picture, work.palette, font, render, [&](ByteSpan bytes) {
        result.standardOutput.insert(result.standardOutput.end(), bytes.begin(), bytes.end());
        return true;
      });
    }
    if (!made.ok()) result.error = input + ": " + made.error;
    return result;
  }
  ByteVector out;
  std::string notice;
  if (std::string error =
          Encode(options, input, work.picture, work.palette, work.font, look, out, notice);
      !error.empty()) {
    result.error = input + ": " + error;
    return result;
  }
  if (!notice.empty()) result.notes.push_back(input + ": " + notice);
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
