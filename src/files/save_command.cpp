#include "files/save_command.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/autosave_steps.h"
#include "core/page.h"
#include "core/page_files.h"
#include "core/remembered_files.h"
#include "core/unsaved_pages.h"
#include "core/status_line.h"
#include "ui/failure_line.h"
#include "files/file_search.h"
#include "files/picture_files.h"
#include "files/picture_size.h"
#include "files/sauce_form.h"
#include "formats/control_glyphs.h"
#include "formats/picture_writers.h"
#include "formats/sauce.h"
#include "page/sauce_defaults.h"
#include "text/upper_case.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/menu_entries.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr char kFormatQuestion[] = "|15Sele|07ct a sav|15ing For|07mat |08:";
constexpr char kFormatMenu[] =
    "|08[|15A|08]|07Ansi   |08[|15I|08]|07Ascii   |08[|15B|08]|07Binary   |08[|15D|08]|07Artworx   "
    "|08[|15C|08]|07C++  |08[|15P|08]|07Pascal  |08[|15M|08]|07ASM  |08[|15X|08]|07EXE";
// The formats the menu row has no room for, on the question's row.
constexpr char kMoreFormats[] =
    "|08[|15N|08]|07XBin |08[|15R|08]|07Renegade |08[|15O|08]|07PCBoard |08[|15W|08]|07WWIV "
    "|08[|15V|08]|07Avatar";
constexpr int kMoreFormatsColumn = 30;
constexpr char kNamePrompt[] = "|15Ent|07er |15Fil|07ename to Save as |08[    ]: |07";
constexpr char kExistsQuestion[] = "|15Fil|07e already |15Exi|07sts. |07Overwrite? ";
constexpr char kSaveAgainOffer[] = "|08[|15Enter|08] |07saves again: ";
constexpr char kSauceQuestion[] = "|15Wou|07ld you like to add SAUCE? ";
// Other programs take these glyphs (\x08 \x09 \x0A \x0C \x0D \x1A \x1B and 0) as controls.
constexpr char kControlsQuestion[] = "|15Con|07trol glyphs in ";
constexpr char kControlsQuestionEnd[] = " cells: write |15look-alikes|07? ";
constexpr char kIdentifierPrompt[] = "|15Iden|07tifier |15Na|07me : ";
constexpr char kStubQuestion[] = "|15Sele|07ct how the |15prog|07ram types |08:";
constexpr char kStubMenu[] =
    "|08[|15D|08]|07DOS write, any DOS console (Enter)   |08[|15F|08]|07Fast INT 29h, for ANSI.SYS";

int PromptRow(const Context& ctx) { return ctx.state.editRows - 1; }
int MenuRow(const Context& ctx) { return ctx.state.editRows; }

void Cancel(Context& ctx) {
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, PromptRow(ctx));
  ClearLine(ctx, MenuRow(ctx));
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  ctx.state.keyChar = ctx.state.keyScan = 0;
  FlushKeys(ctx);
}

void Finish(Context& ctx) {
  ClearLine(ctx, PromptRow(ctx));
  ClearLine(ctx, MenuRow(ctx));
  ReenterVideoMode(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  SetCursorShape(ctx, kCursorUnderline);
}

void ShowFormatMenu(Context& ctx) {
  ClearLine(ctx, MenuRow(ctx));
  WritePipe(ctx, kFormatMenu);
}

// Enter takes the format of the page's own file, when it has one a writer writes.
const PictureWriter* AskFormat(Context& ctx, const PictureWriter* again) {
  Clicks clicks(ctx);
  for (;;) {
    const uint8_t character = ReadMenuCharacter(
        ctx, clicks,
        {{kFormatMenu, 1, MenuRow(ctx)}, {kMoreFormats, kMoreFormatsColumn, PromptRow(ctx)}});
    if (character == kEnter) return again;
    if (character == kEscape) return nullptr;
    const char key = char(UpperCase(character));
    if (const PictureWriter* writer = WriterForMenuKey(key)) return writer;
  }
}

// Enter takes the DOS write, which every console shows; nothing when Escape cancels.
std::optional<ExeStub> AskExeStub(Context& ctx) {
  ClearLine(ctx, PromptRow(ctx));
  WritePipe(ctx, kStubQuestion);
  ClearLine(ctx, MenuRow(ctx));
  WritePipe(ctx, kStubMenu);
  Clicks clicks(ctx);
  for (;;) {
    const uint8_t character = ReadMenuCharacter(ctx, clicks, {{kStubMenu, 1, MenuRow(ctx)}});
    if (character == kEscape) return std::nullopt;
    if (character == kEnter || character == 'd' || character == 'D') return ExeStub::kDosWrite;
    if (character == 'f' || character == 'F') return ExeStub::kFast;
  }
}

// The source exports are named by the user; nothing is written for fewer than 2 characters.
std::string AskIdentifier(Context& ctx) {
  ClearLine(ctx, PromptRow(ctx));
  WritePipe(ctx, kIdentifierPrompt);
  const std::optional<std::string> identifier = TextInput(ctx, 20, true, true);
  SetCursorShape(ctx, kCursorHidden);
  return !identifier || identifier->size() < 2 ? std::string() : *identifier;
}

// The page's file on the status row, under the menu and the name field, while Enter would save
// it again.
void ShowSaveAgainOffer(Context& ctx, const std::string& path) {
  ClearLine(ctx, ctx.state.StatusRow());
  WritePipe(ctx, kSaveAgainOffer);
  ConsoleWrite(ctx, std::filesystem::path(path).filename().string().substr(0, 50));
}

// The format's bytes of the page; nothing when it writes nothing on purpose (no identifier).
// A named format asks for the identifier unless the options bring one.
std::optional<EncodedPicture> Encode(Context& ctx, const PictureWriter& writer,
                                     WriteOptions& options) {
  LastUsedRow(ctx);
  if (writer.named && options.identifier.empty()) {
    options.identifier = AskIdentifier(ctx);
    if (options.identifier.empty()) return std::nullopt;
  }
  if (writer.screenColours) {
    // The colours on the screen now, and the font as the VGA holds it in the 80x25 mode; in
    // the other modes the 8x16 glyphs kept from it, as the 8x8 ones are the BIOS's own.
    CaptureWorkingPalette(ctx);
    SaveFontStep(ctx);
  }
  return writer.encode(*ctx.page, ctx.colours.workingPalette, ctx.colours.workingFont, options);
}

void ReportFailure(Context& ctx, const std::string& error, const std::string& path,
                   const std::string& shownName) {
  ShowFailureLine(ctx, PromptRow(ctx), "Not saved", error, path, shownName);
}

// What every save does once the file is written: the page matches it, and it is the page's
// file, for the next save to offer and the quick save to write again.
void Saved(Context& ctx, const std::string& path, uint32_t pictureSize, const PictureWriter& writer,
           const WriteOptions& options, const std::optional<std::string>& sauceDate) {
  ctx.savedFileSize = pictureSize;
  AutosavePageSaved(ctx);
  MarkPageSaved(ctx);
  if (ctx.cutPicture && ctx.pc.dos.SameFile(path, ctx.cutPicture->path))
    ctx.cutPicture.reset();  // the file now holds what the page shows
  CurrentPageFile(ctx) = {path,           writer.name,          options.identifier,
                          options.exeStub, sauceDate.has_value(), sauceDate.value_or("")};
}

std::string TodaysSauceDate(const Context& ctx) {
  const DosDate today = ctx.pc.dos.Today();
  return SauceDate(today.year, today.month, today.day);
}

WriteOptions OptionsFromSettings(const Context& ctx) {
  WriteOptions options;
  options.ansiSavingMethod = ctx.config.ansiSavingMethod;
  options.save80thColumn = ctx.config.save80thColumnInAscii != 0;
  options.keepSize = true;
  return options;
}

// The formats whose readers take rows of 80 cells, whatever the page's width: a wider page is
// saved as its left 80 columns, a narrower one padded.
bool CutsToEightyColumns(const PictureWriter& writer) {
  return writer.reach == WriterReach::kEightyColumns && !writer.widthInRecord;
}

std::string FormatLabel(const PictureWriter& writer) {
  const std::string name = writer.name;
  if (name == "an1") return "Renegade";
  if (name == "pcb") return "PCBoard";
  if (name == "wwv") return "WWIV";
  if (name == "avt") return "Avatar";
  return UpperCase(name);
}

// Before a page wider than 80 is saved in such a format: the question names what is cut.
bool MayCutToEightyColumns(Context& ctx, const PictureWriter& writer) {
  const int width = ctx.page->Width();
  if (!CutsToEightyColumns(writer) || width <= kPageColumns) return true;
  ClearLine(ctx, PromptRow(ctx));
  WritePipe(ctx, "|15A " + std::to_string(width) + "-column pa|07ge|08: |07" + FormatLabel(writer) +
                     " keeps the left 80, cuts " + std::to_string(width - kPageColumns) +
                     ". Save? ");
  return AskYesNo(ctx, 0x07, 0x1F);
}

// The picture's width as the file holds it, for its SAUCE record.
int SavedColumns(const Context& ctx, const PictureWriter& writer) {
  return writer.reach == WriterReach::kAnyWidth || writer.widthInRecord ? ctx.page->Width()
                                                                        : kPageColumns;
}

// ANSI, ASCII and BIN files tell their width only in a SAUCE record: what a page of another
// width than 80 loses without one, or with one that cannot give it (BIN gives even widths up
// to 510).
std::string WidthLostText(const Context& ctx, const PictureWriter& writer, bool withRecord) {
  const int width = ctx.page->Width();
  if (!writer.widthInRecord || width == kPageColumns) return {};
  if (!withRecord)
    return "without a SAUCE record it reads back 80 columns wide, not " + std::to_string(width);
  if (writer.sauce == SauceFormat::kBin && BinColumnsInSauce(width) == 0)
    return "a BIN's SAUCE record cannot give " + std::to_string(width) +
           " columns (even widths up to 510): it reads back 80 wide; XBin keeps any width";
  return {};
}

}  // namespace

void SaveCommand(Context& ctx) {
  const int q = PromptRow(ctx), m = MenuRow(ctx);
  // The cells as the picture is drawn now: the SAUCE form changes the mode.
  const bool nineDotCells = ctx.pc.vga.NineDotCells();
  const bool font8x8 = ctx.pc.vga.CharacterHeight() == 8;
  SetCursorShape(ctx, kCursorHidden);
  SetTextAttribute(ctx, 0x07);
  const RememberedFile again = CurrentPageFile(ctx);
  const PictureWriter* againWriter = again.Known() ? WriterNamed(again.writer) : nullptr;
  ClearLine(ctx, q);
  WritePipe(ctx, kFormatQuestion);
  GotoCell(ctx, kMoreFormatsColumn, q);
  WritePipe(ctx, kMoreFormats);
  ShowFormatMenu(ctx);
  if (againWriter) ShowSaveAgainOffer(ctx, again.path);
  const PictureWriter* writer = AskFormat(ctx, againWriter);
  if (!writer) return Cancel(ctx);
  if (!MayCutToEightyColumns(ctx, *writer)) {
    SetCursorShape(ctx, kCursorUnderline);
    return Cancel(ctx);
  }
  const bool sameFormat = writer == againWriter;
  if (againWriter && !sameFormat) DrawStatusLine(ctx);  // another format: no offer
  WriteOptions options = OptionsFromSettings(ctx);
  if (sameFormat && writer->named) options.identifier = again.identifier;
  if (writer->program) {
    const auto chosen = AskExeStub(ctx);
    if (!chosen) return Cancel(ctx);
    options.exeStub = *chosen;
    ShowFormatMenu(ctx);
  }

  ClearLine(ctx, q);
  WritePipe(ctx, kNamePrompt);
  GotoCell(ctx, 28, q);
  ConsoleWrite(ctx, writer->extension);
  GotoCell(ctx, 35, q);
  SetTextAttribute(ctx, 0x07);
  // As typed: names on this system tell letter case apart. In the page's own format, Enter
  // alone saves the page's file again, and asks nothing about overwriting it.
  const std::optional<std::string> typed = TextInput(ctx, 30, false, false);
  SetCursorShape(ctx, kCursorHidden);
  if (!typed) return Cancel(ctx);
  const bool savesAgain = sameFormat && typed->empty();
  if (!savesAgain && typed->empty()) return Cancel(ctx);
  const std::string name = savesAgain ? std::filesystem::path(again.path).filename().string()
                                      : NameWithExtension(*typed, writer->extension);

  // The name as typed first; only when none has it, a file under another letter case is the
  // same file, and it is the one replaced.
  const std::string hostName = savesAgain ? again.path : HostName(name);
  const auto existing = ctx.pc.dos.FindExisting(hostName);
  const bool exists = existing && !ctx.pc.dos.IsDirectory(*existing);
  // A picture in place of the lock or a page file would hand the folder to another editor.
  if (IsProgramFileName(std::filesystem::path(hostName).filename().string())) {
    ReportFailure(ctx, name + " is the editor's own file", "", name);
    return Cancel(ctx);
  }
  if (exists && !savesAgain) {
    ClearLine(ctx, q);
    Beep(ctx, 1000, 100);  // whatever the sound setting says
    SetCursorShape(ctx, kCursorHidden);
    if (ctx.config.confirmOnOverwrite) {
      WritePipe(ctx, kExistsQuestion);
      if (!AskYesNo(ctx, 0x07, 0x1F)) {
        SetCursorShape(ctx, kCursorUnderline);
        return Cancel(ctx);
      }
    }
  }
  const std::string path = exists ? existing->string() : ctx.pc.dos.PathForNewFile(hostName).string();
  if (exists && !MayReplaceCutPicture(ctx, path, q)) {
    SetCursorShape(ctx, kCursorUnderline);
    return Cancel(ctx);
  }

  if (writer->rawText) {
    const std::size_t controls = CountControlGlyphs(*ctx.page);
    if (controls > 0) {
      ClearLine(ctx, q);
      WritePipe(ctx, kControlsQuestion + std::to_string(controls) + kControlsQuestionEnd);
      options.safeControls = AskYesNo(ctx, 0x07, 0x1F);
    }
  }
  std::optional<EncodedPicture> encoded = Encode(ctx, *writer, options);
  if (!encoded) return Finish(ctx);
  if (!encoded->error.empty()) {
    ReportFailure(ctx, encoded->error, path, name);
    return Cancel(ctx);
  }
  const uint32_t pictureSize = uint32_t(encoded->bytes.size());

  // The record joins the bytes before the one write of the file.
  bool declined = false;  // No to the SAUCE question: the file alone, and the view stays
  bool formShown = false;
  std::optional<SauceDefaults> answers;
  const std::string sauceDate = TodaysSauceDate(ctx);
  if (writer->takesSauce && ctx.config.useSauceInformation == 3) {
    ClearLine(ctx, q);
    WritePipe(ctx, kSauceQuestion);
    declined = !AskYesNo(ctx, 0x07, 0x1F);
  }
  if (writer->takesSauce && !declined &&
      (ctx.config.useSauceInformation == 1 || ctx.config.useSauceInformation == 3)) {
    const SaucePicture picture{writer->sauce, SavedColumns(ctx, *writer), ctx.state.lastUsedRow,
                               nineDotCells, font8x8};
    answers = AppendSauce(ctx, encoded->bytes, picture);
    formShown = true;
  }

  if (const std::string error = ReplacePictureFile(ctx.pc.dos, path, encoded->bytes);
      !error.empty()) {
    if (!formShown) {
      ReportFailure(ctx, error, path, name);
      return Cancel(ctx);
    }
    ReenterVideoMode(ctx);
    DrawWindow(ctx);
    ReportFailure(ctx, error, path, name);
    return Finish(ctx);
  }
  Saved(ctx, path, pictureSize, *writer, options,
        answers ? std::optional<std::string>(sauceDate) : std::nullopt);
  if (answers) WriteSauceDefaults(*ctx.page, *answers);
  if (formShown && !answers) return;  // left early: the form re-entered the mode
  const std::string widthLost = WidthLostText(ctx, *writer, answers.has_value());
  for (const std::string& notice : {encoded->notice, widthLost}) {
    if (notice.empty()) continue;
    if (formShown) {
      ReenterVideoMode(ctx);
      DrawWindow(ctx);
      formShown = false;
    }
    ShowFailureLine(ctx, q, "Saved", notice, path, name);
  }
  if (declined) {
    ClearLine(ctx, q);
    ClearLine(ctx, m);
    DrawWindow(ctx);
    StatusRefresh(ctx);
    SetCursorShape(ctx, kCursorUnderline);
    return;
  }
  Finish(ctx);
}

void QuickSave(Context& ctx) {
  const RememberedFile file = CurrentPageFile(ctx);
  const PictureWriter* writer = file.Known() ? WriterNamed(file.writer) : nullptr;
  // A page without a file the editor can write asks where and how, as ALT-S does.
  if (!writer) return SaveCommand(ctx);
  const int q = PromptRow(ctx);
  const bool nineDotCells = ctx.pc.vga.NineDotCells();
  const bool font8x8 = ctx.pc.vga.CharacterHeight() == 8;
  const std::string shown = std::filesystem::path(file.path).filename().string();
  const auto back = [&ctx] {
    DrawWindow(ctx);
    StatusRefresh(ctx);
    SetCursorShape(ctx, kCursorUnderline);
  };
  SetTextAttribute(ctx, 0x07);
  if (!MayReplaceCutPicture(ctx, file.path, q)) return back();
  // Quick as it is, it never cuts a wider page to an 80-column file without a word.
  if (!MayCutToEightyColumns(ctx, *writer)) return back();
  WriteOptions options = OptionsFromSettings(ctx);
  options.identifier = file.identifier;
  options.exeStub = file.exeStub;
  std::optional<EncodedPicture> encoded = Encode(ctx, *writer, options);
  if (!encoded) return back();
  if (!encoded->error.empty()) {
    ReportFailure(ctx, encoded->error, file.path, shown);
    return back();
  }
  const uint32_t pictureSize = uint32_t(encoded->bytes.size());
  // The record the file had, again: its title, author, group and date, describing the page.
  const bool sauce = file.sauce && writer->takesSauce;
  if (sauce) {
    const SauceDefaults defaults = ReadSauceDefaults(*ctx.page);
    const SaucePicture picture{writer->sauce, SavedColumns(ctx, *writer), ctx.state.lastUsedRow,
                               nineDotCells, font8x8};
    const SauceBytes record = BuildSauceRecord(defaults.title, defaults.author, defaults.group,
                                               file.sauceDate, pictureSize, picture);
    encoded->bytes.insert(encoded->bytes.end(), record.begin(), record.end());
  }
  if (const std::string error = ReplacePictureFile(ctx.pc.dos, file.path, encoded->bytes);
      !error.empty()) {
    ReportFailure(ctx, error, file.path, shown);
    return back();
  }
  Saved(ctx, file.path, pictureSize, *writer, options,
        sauce ? std::optional<std::string>(file.sauceDate) : std::nullopt);
  if (!encoded->notice.empty()) ShowFailureLine(ctx, q, "Saved", encoded->notice, file.path, shown);
  back();
}

}  // namespace kolbrix
