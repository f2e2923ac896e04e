#include "kolconv/conversion.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "biosfont/bios_fonts.h"
#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/ascii.h"
#include "formats/bin.h"
#include "formats/exe_export.h"
#include "formats/picture_file_io.h"
#include "formats/png/png_writer.h"
#include "formats/sauce.h"
#include "formats/source_export.h"
#include "formats/utf8_ansi.h"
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

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string InfoText(const std::string& input, PictureReader reader, const PageBuffer& page) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(input, error);
  std::string text = input + ": " + ReaderLabel(reader) + ", " +
                     (error ? std::string("size unknown") : std::to_string(size) + " bytes") +
                     ", last used row " + std::to_string(FindLastUsedRow(page)) + "\n";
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
  for (const std::string& line : sauce->commentLines) text += "    " + line + "\n";
  return text;
}

// The output file's bytes, or an error text.
std::string Encode(const Options& options, const std::string& input, const PageBuffer& page,
                   const Palette& palette, const Font& font, ByteVector& out) {
  switch (*options.to) {
    case OutputFormat::Ansi: out = EncodeAnsi(page, options.ansiSavingMethod); break;
    case OutputFormat::Ascii: out = EncodeAscii(page, options.ascii80); break;
    case OutputFormat::Bin: out = EncodeBin(page); break;
    case OutputFormat::Adf: out = EncodeAdf(page, palette, font); break;
    case OutputFormat::C:
    case OutputFormat::Pascal:
    case OutputFormat::Asm: {
      const std::string name = options.name.empty() ? DefaultIdentifier(input) : options.name;
      out = *options.to == OutputFormat::C        ? EncodeC(page, name)
            : *options.to == OutputFormat::Pascal ? EncodePascal(page, name)
                                                  : EncodeAsm(page, name);
      break;
    }
    case OutputFormat::Exe: {
      ExeProgram program = EncodeExePage(page, options.ansiSavingMethod, options.exeStub);
      if (!program.error.empty()) return program.error;
      out = std::move(program.bytes);
      break;
    }
    case OutputFormat::Png:
      out = EncodePicturePng(page, palette, font, RenderOptions{options.dots, options.scale});
      if (out.empty()) return "out of memory while drawing the PNG image";
      break;
    case OutputFormat::Utf8: out = EncodeUtf8Ansi(page, palette); break;
  }
  if (options.sauce) {
    SauceBytes record = BuildSauceRecord(options.sauceTitle, options.sauceAuthor,
                                         options.sauceGroup, Today(), uint32_t(out.size()));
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
                                const std::string& outputPath, PageBuffer& page) {
  ConversionResult result;
  page.cells.fill(kBlankCell);
  Palette palette = DefaultDacPalette();
  Font font = BiosFont8x16();
  const PictureReader reader = options.from ? *options.from : ReaderForName(input);
  FormatResult loaded = LoadPicture(input, reader, page, palette, font);
  if (!loaded.ok()) {
    result.error = loaded.error;
    return result;
  }
  if (options.info) {
    std::string info = InfoText(input, reader, page);
    result.standardOutput.assign(info.begin(), info.end());
  }
  if (!options.to) return result;

  ByteVector out;
  if (std::string error = Encode(options, input, page, palette, font, out); !error.empty()) {
    result.error = input + ": " + error;
    return result;
  }
  if (outputPath.empty() || outputPath == "-") {
    result.standardOutput.insert(result.standardOutput.end(), out.begin(), out.end());
    return result;
  }
  FormatResult written = WriteFileReplacing(outputPath, out);
  if (!written.ok()) result.error = input + ": " + written.error;
  return result;
}

}  // namespace kolbrix::kolconv
