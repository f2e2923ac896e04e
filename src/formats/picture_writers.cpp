#include "formats/picture_writers.h"

#include <algorithm>
#include <optional>

#include "formats/adf.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/ascii.h"
#include "formats/bbs_formats.h"
#include "formats/bin.h"
#include "formats/source_export.h"
#include "formats/utf8_ansi.h"
#include "formats/xbin.h"
#include "text/upper_case.h"

namespace kolbrix {

namespace {

// The picture as a writer of that reach takes it: itself when it fits, else a copy made to fit.
class Fitted {
 public:
  Fitted(PictureView picture, WriterReach reach) : view_(picture) {
    if (reach == WriterReach::kAnyWidth) return;
    const int rows = reach == WriterReach::kWholePage ? std::min(picture.rows, kPictureRows)
                                                      : picture.rows;
    if (picture.width == kPageColumns) {
      view_.rows = rows;
      return;
    }
    copy_ = CroppedPicture(PictureView(picture.cells, picture.width, rows), kPageColumns);
    view_ = copy_->View();
  }
  PictureView view() const { return view_; }

 private:
  PictureView view_;
  std::optional<Picture> copy_;
};

EncodedPicture Bytes(ByteVector bytes) { return EncodedPicture{std::move(bytes), {}, {}}; }

// A text stream read back by the ANSI reader (ANSI, ASCII, the colour-code formats, whose codes
// become ANSI's, the EXE's) cannot carry a cell whose character the reader takes as a control: written as it
// is, it would move the cursor or end the picture and take other cells with it. Such cells are
// written as blanks in their colours, and the notice says how many.
class Mended {
 public:
  explicit Mended(PictureView picture) : view_(picture) {
    for (int row = 1; row <= picture.rows; ++row)
      for (int column = 1; column <= picture.width; ++column)
        if (IsAnsiControl(picture.At(column, row).character)) ++cells_;
    if (cells_ == 0) return;
    copy_ = Picture(picture.width);
    for (int row = picture.rows; row >= 1; --row)
      for (int column = 1; column <= picture.width; ++column) {
        Cell cell = picture.At(column, row);
        if (IsAnsiControl(cell.character)) cell.character = 0x20;
        copy_->At(column, row) = cell;
      }
    view_ = copy_->View();
  }
  PictureView view() const { return view_; }
  // The notice, after what the format itself says it could not keep.
  std::string Notice(std::string before = {}) const {
    if (cells_ == 0) return before;
    const std::string mine =
        std::to_string(cells_) + (cells_ == 1 ? " cell holds" : " cells hold") +
        " a control character (BS, tab, LF, FF, CR, ^Z, Esc) that text cannot carry: written as "
        "blank";
    return before.empty() ? mine : before + "; " + mine;
  }

 private:
  PictureView view_;
  std::optional<Picture> copy_;
  int cells_ = 0;
};

EncodedPicture Ansi(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  const Fitted fitted(picture, WriterReach::kEightyColumns);
  const Mended mended(fitted.view());
  return EncodedPicture{EncodeAnsi(mended.view(), options.ansiSavingMethod), {}, mended.Notice()};
}

EncodedPicture Ascii(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  const Fitted fitted(picture, WriterReach::kEightyColumns);
  const Mended mended(fitted.view());
  return EncodedPicture{EncodeAscii(mended.view(), options.save80thColumn), {}, mended.Notice()};
}

EncodedPicture Bin(PictureView picture, const Palette&, const Font&, const WriteOptions&) {
  return Bytes(EncodeBin(picture));
}

EncodedPicture Adf(PictureView picture, const Palette& palette, const Font& font,
                   const WriteOptions&) {
  return Bytes(EncodeAdf(Fitted(picture, WriterReach::kEightyColumns).view(), palette, font));
}

EncodedPicture Xbin(PictureView picture, const Palette& palette, const Font& font,
                    const WriteOptions&) {
  EncodedPicture encoded;
  encoded.error = EncodeXbin(picture, palette, font, encoded.bytes).error;
  if (!encoded.error.empty()) encoded.bytes.clear();
  return encoded;
}

// Nothing is written for a name the source languages do not all take as an identifier.
template <ByteVector (*Encode)(PictureView, const std::string&)>
EncodedPicture Source(PictureView picture, const Palette&, const Font&,
                      const WriteOptions& options) {
  if (!IsSourceIdentifier(options.identifier))
    return EncodedPicture{
        {}, "the identifier must be 2 to 20 letters, digits and _, not first a digit", {}};
  return Bytes(Encode(Fitted(picture, WriterReach::kWholePage).view(), options.identifier));
}

EncodedPicture Exe(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  const Fitted fitted(picture, WriterReach::kWholePage);
  const Mended mended(fitted.view());
  ExeProgram program = EncodeExePage(mended.view(), options.ansiSavingMethod, options.exeStub);
  return EncodedPicture{std::move(program.bytes), std::move(program.error), mended.Notice()};
}

EncodedPicture Utf8(PictureView picture, const Palette& palette, const Font&,
                    const WriteOptions& options) {
  return Bytes(EncodeUtf8Ansi(picture, palette, options.blink));
}

template <BbsFormat format>
EncodedPicture Bbs(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  const Fitted fitted(picture, WriterReach::kEightyColumns);
  const Mended mended(fitted.view());
  BbsText text = EncodeBbs(format, mended.view(), options.ansiSavingMethod);
  return EncodedPicture{std::move(text.bytes), {}, mended.Notice(std::move(text.notice))};
}

constexpr auto k80 = WriterReach::kEightyColumns;
constexpr auto kPage = WriterReach::kWholePage;

// The menu offers no SAUCE record for XBin, whose DataType would say character picture, nor
// for the BBS formats, which it would call ANSI pictures. ADF has no kind of its own.
const PictureWriter kWriters[] = {
    {.name = "ans", .otherNames = "ansi", .extension = ".ANS", .menuKey = 'A',
     .sauce = SauceFormat::kAnsi, .takesSauce = true, .reach = k80, .encode = Ansi},
    {.name = "asc", .otherNames = "ascii", .extension = ".ASC", .menuKey = 'I',
     .sauce = SauceFormat::kAscii, .takesSauce = true, .reach = k80, .encode = Ascii},
    {.name = "bin", .extension = ".BIN", .menuKey = 'B', .sauce = SauceFormat::kBin,
     .takesSauce = true, .binary = true, .encode = Bin},
    {.name = "adf", .extension = ".ADF", .menuKey = 'D', .takesSauce = true, .reach = k80,
     .binary = true, .screenColours = true, .encode = Adf},
    {.name = "c", .otherNames = "cpp", .extension = ".CPP", .menuKey = 'C', .reach = kPage,
     .named = true, .encode = Source<EncodeC>},
    {.name = "pas", .extension = ".PAS", .menuKey = 'P', .reach = kPage, .named = true,
     .encode = Source<EncodePascal>},
    {.name = "asm", .extension = ".ASM", .menuKey = 'M', .reach = kPage, .named = true,
     .encode = Source<EncodeAsm>},
    {.name = "exe", .extension = ".EXE", .menuKey = 'X', .reach = kPage, .binary = true,
     .program = true, .encode = Exe},
    {.name = "xb", .otherNames = "xbin", .extension = ".XB", .menuKey = 'N',
     .sauce = SauceFormat::kXbin, .binary = true, .screenColours = true, .encode = Xbin},
    {.name = "an1", .otherNames = "renegade", .extension = ".AN1", .menuKey = 'R', .reach = k80,
     .encode = Bbs<BbsFormat::Renegade>},
    {.name = "pcb", .otherNames = "pcboard", .extension = ".PCB", .menuKey = 'O',
     .sauce = SauceFormat::kPcboard, .reach = k80, .encode = Bbs<BbsFormat::Pcb>},
    {.name = "wwv", .otherNames = "wwiv", .extension = ".WWV", .menuKey = 'W', .reach = k80,
     .encode = Bbs<BbsFormat::Wwiv>},
    {.name = "avt", .otherNames = "avatar", .extension = ".AVT", .menuKey = 'V',
     .sauce = SauceFormat::kAvatar, .reach = k80, .encode = Bbs<BbsFormat::Avatar>},
    // 24-bit colours from the palette, for today's terminals.
    {.name = "utf8", .extension = ".UTF8", .screenColours = true, .encode = Utf8},
};

bool ListHolds(const char* list, const std::string& word) {
  const std::string padded = std::string(" ") + list + " ";
  return padded.find(" " + word + " ") != std::string::npos;
}

}  // namespace

std::span<const PictureWriter> PictureWriters() { return kWriters; }

const PictureWriter* WriterNamed(const std::string& name) {
  const std::string wanted = UpperCase(name);
  if (wanted.empty()) return nullptr;
  for (const PictureWriter& writer : kWriters)
    if (wanted == UpperCase(writer.name) || ListHolds(UpperCase(writer.otherNames).c_str(), wanted))
      return &writer;
  return nullptr;
}

const PictureWriter* WriterForMenuKey(char key) {
  for (const PictureWriter& writer : kWriters)
    if (key != 0 && writer.menuKey == key) return &writer;
  return nullptr;
}

}  // namespace kolbrix
