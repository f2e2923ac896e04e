/*
 * Gives the picture encoders one common signature and lists them in a table with the traits
 * callers need to know. A caller finds a row by name or menu key and calls its encode, which
 * checks the options it depends on, prepares the cells and wraps the result as bytes, error and
 * notice. Encoders for text streams pass the cells through TextCells first, which applies the
 * safeControls setting and counts the control glyphs reported in the notice.
 */
#include "formats/picture_writers.h"

#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/ascii.h"
#include "formats/bbs_formats.h"
#include "formats/bin.h"
#include "formats/control_glyphs.h"
#include "formats/fitted_picture.h"
#include "formats/source_export.h"
#include "formats/utf8_ansi.h"
#include "formats/xbin.h"
#include "text/upper_case.h"

namespace kolbrix {

namespace {

EncodedPicture Bytes(ByteVector bytes) { return EncodedPicture{std::move(bytes), {}, {}}; }

// What a text stream says of the control glyphs it holds, after what the format lost else.
void NoteControls(const TextCells& cells, EncodedPicture& encoded) {
  // The count is of cells, not of different glyphs. A notice already there is kept: "x" becomes
  // "x; 3 cells hold ...".
  if (cells.raw() == 0) return;
  if (!encoded.notice.empty()) encoded.notice += "; ";
  encoded.notice += std::to_string(cells.raw()) +
                    " cells hold control glyphs, which other programs obey";
}

EncodedPicture Ansi(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  // One TextCells serves both the encoder and the notice, so the count describes the very cells
  // that were encoded.
  const TextCells cells(picture, options.safeControls);
  EncodedPicture encoded =
      Bytes(EncodeAnsi(cells.view(), options.ansiSavingMethod, true, options.keepSize));
  NoteControls(cells, encoded);
  return encoded;
}

EncodedPicture Ascii(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  const TextCells cells(picture, options.safeControls);
  EncodedPicture encoded =
      Bytes(EncodeAscii(cells.view(), options.save80thColumn, options.keepSize));
  NoteControls(cells, encoded);
  return encoded;
}

EncodedPicture Bin(PictureView picture, const Palette&, const Font&, const WriteOptions&) {
  return Bytes(EncodeBin(picture));
}

// The options are not used: keepSize changes nothing here.
EncodedPicture Adf(PictureView picture, const Palette& palette, const Font& font,
                   const WriteOptions&) {
  return Bytes(EncodeAdf(picture, palette, font));
}

EncodedPicture Xbin(PictureView picture, const Palette& palette, const Font& font,
                    const WriteOptions& options) {
  EncodedPicture encoded;
  encoded.error =
      EncodeXbin(picture, palette, font, encoded.bytes, options.fontHeight, options.highFont).error;
  // The encoder fills the bytes in place, so whatever it wrote before failing is dropped: an error
  // comes with no bytes.
  if (!encoded.error.empty()) encoded.bytes.clear();
  return encoded;
}

// Nothing is written for a name the source languages do not all take as an identifier.
template <ByteVector (*Encode)(PictureView, const std::string&, PageSize)>
EncodedPicture Source(PictureView picture, const Palette&, const Font&,
                      const WriteOptions& options) {
  // Checked before encoding, because the identifier goes into the source text as the array's name.
  if (!IsSourceIdentifier(options.identifier))
    return EncodedPicture{
        {}, "the identifier must be 2 to 20 letters, digits and _, not first a digit", {}};
  // With keepSize a picture of 100 x 30 is exported as 100 x 30; otherwise the default PageSize
  // applies.
  const PageSize size = options.keepSize ? PageSize{picture.width, picture.rows} : PageSize{};
  return Bytes(Encode(picture, options.identifier, size));
}

EncodedPicture Exe(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  // Only keepSize makes a wide picture an error, and it is refused before any encoding: at 100
  // columns the result holds the message and no bytes.
  if (options.keepSize && picture.width > kViewerColumns)
    return EncodedPicture{{}, ViewerTooWideText(picture.width), {}};
  const TextCells cells(picture, options.safeControls);
  ExeProgram program = EncodeExePage(cells.view(), options.ansiSavingMethod, options.exeStub,
                                     options.keepSize);
  // An error from the encoder is passed on, and the notice on control glyphs may accompany it.
  EncodedPicture encoded{std::move(program.bytes), std::move(program.error), {}};
  NoteControls(cells, encoded);
  return encoded;
}

// The options' blink and direct colours matter to this encoder alone; no control glyphs are
// counted for it.
EncodedPicture Utf8(PictureView picture, const Palette& palette, const Font&,
                    const WriteOptions& options) {
  return Bytes(EncodeUtf8Ansi(picture, palette, options.blink, options.direct));
}

// One instance for each BbsFormat, so that the table can hold plain function pointers.
template <BbsFormat format>
EncodedPicture Bbs(PictureView picture, const Palette&, const Font&, const WriteOptions& options) {
  // The codes' readers are terminals of 80 columns.
  const FittedPicture fitted(picture);
  // Built from the fitted view, so that cells cut off beyond column 80 are not counted as control
  // glyphs.
  const TextCells cells(fitted.view(), options.safeControls);
  BbsText text = EncodeBbs(format, cells.view(), options.ansiSavingMethod);
  // The format's own notice goes in first; NoteControls appends to it.
  EncodedPicture encoded{std::move(text.bytes), {}, std::move(text.notice)};
  NoteControls(cells, encoded);
  return encoded;
}

// Short names for the table below. A row's traits have to agree with its encoder: rawText goes
// with those that use TextCells, named with Source, and screenColours with those that pass on both
// palette and font.
constexpr auto k80 = WriterReach::kEightyColumns;
constexpr auto kPage = WriterReach::kWholePage;

// A SAUCE record has a kind for every format that takes one but ADF; Renegade and WWIV files
// have none, and a record would call them ANSI pictures.
const PictureWriter kWriters[] = {
    {.name = "ans", .otherNames = "ansi", .extension = ".ANS", .menuKey = 'A',
     .sauce = SauceFormat::kAnsi, .takesSauce = true, .reach = k80, .widthInRecord = true,
     .rawText = true, .encode = Ansi},
    {.name = "asc", .otherNames = "ascii", .extension = ".ASC", .menuKey = 'I',
     .sauce = SauceFormat::kAscii, .takesSauce = true, .reach = k80, .widthInRecord = true,
     .rawText = true,
     .encode = Ascii},
    {.name = "bin", .extension = ".BIN", .menuKey = 'B', .sauce = SauceFormat::kBin,
     .takesSauce = true, .widthInRecord = true, .binary = true, .encode = Bin},
    {.name = "adf", .extension = ".ADF", .menuKey = 'D', .takesSauce = true, .reach = k80,
     .binary = true, .screenColours = true, .encode = Adf},
    {.name = "c", .otherNames = "cpp", .extension = ".CPP", .menuKey = 'C', .reach = kPage,
     .named = true, .encode = Source<EncodeC>},
    {.name = "pas", .extension = ".PAS", .menuKey = 'P', .reach = kPage, .named = true,
     .encode = Source<EncodePascal>},
    {.name = "asm", .extension = ".ASM", .menuKey = 'M', .reach = kPage, .named = true,
     .encode = Source<EncodeAsm>},
    {.name = "exe", .extension = ".EXE", .menuKey = 'X', .reach = kPage, .binary = true,
     .program = true, .rawText = true, .encode = Exe},
    {.name = "xb", .otherNames = "xbin", .extension = ".XB", .menuKey = 'N',
     .sauce = SauceFormat::kXbin, .takesSauce = true, .binary = true, .screenColours = true,
     .encode = Xbin},
    {.name = "an1", .otherNames = "renegade", .extension = ".AN1", .menuKey = 'R', .reach = k80,
     .rawText = true, .encode = Bbs<BbsFormat::Renegade>},
    {.name = "pcb", .otherNames = "pcboard", .extension = ".PCB", .menuKey = 'O',
     .sauce = SauceFormat::kPcboard, .takesSauce = true, .reach = k80,
     .rawText = true, .encode = Bbs<BbsFormat::Pcb>},
    {.name = "wwv", .otherNames = "wwiv", .extension = ".WWV", .menuKey = 'W', .reach = k80,
     .rawText = true, .encode = Bbs<BbsFormat::Wwiv>},
    {.name = "avt", .otherNames = "avatar", .extension = ".AVT", .menuKey = 'V',
     .sauce = SauceFormat::kAvatar, .takesSauce = true, .reach = k80,
     .rawText = true, .encode = Bbs<BbsFormat::Avatar>},
    // 24-bit colours from the palette, for today's terminals.
    {.name = "utf8", .extension = ".UTF8", .truecolour = true, .encode = Utf8},
};

// The blanks around list and word make only whole names match: "ANS" is not found in "ANSI". The
// comparison is exact, so both must already be in the same case.
bool ListHolds(const char* list, const std::string& word) {
  const std::string padded = std::string(" ") + list + " ";
  return padded.find(" " + word + " ") != std::string::npos;
}

}  // namespace

// The table has static storage, so the span and the pointers returned below stay valid as long as
// the program runs.
std::span<const PictureWriter> PictureWriters() { return kWriters; }

const PictureWriter* WriterNamed(const std::string& name) {
  const std::string wanted = UpperCase(name);
  // An empty name would make ListHolds search for two blanks, which the padding of an empty list
  // yields, and so match a writer that has no other names.
  if (wanted.empty()) return nullptr;
  // The first match wins, so names should be unique across the rows. The temporary upper-case list
  // lives until ListHolds has returned.
  for (const PictureWriter& writer : kWriters)
    if (wanted == UpperCase(writer.name) || ListHolds(UpperCase(writer.otherNames).c_str(), wanted))
      return &writer;
  return nullptr;
}

// Key 0 marks writers outside the menu, so it must not match them. Case counts: 'a' finds nothing
// where 'A' finds the ANSI writer.
const PictureWriter* WriterForMenuKey(char key) {
  for (const PictureWriter& writer : kWriters)
    if (key != 0 && writer.menuKey == key) return &writer;
  return nullptr;
}

}  // namespace kolbrix
