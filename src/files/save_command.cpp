#include "files/save_command.h"

#include <array>
#include <optional>
#include <utility>

#include "core/autosave_steps.h"
#include "core/unsaved_pages.h"
#include "core/page.h"
#include "core/status_line.h"
#include "files/failure_line.h"
#include "files/file_search.h"
#include "files/picture_files.h"
#include "files/picture_size.h"
#include "files/sauce_form.h"
#include "formats/sauce.h"
#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/ascii.h"
#include "formats/bbs_formats.h"
#include "formats/bin.h"
#include "formats/exe_export.h"
#include "formats/source_export.h"
#include "formats/xbin.h"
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
constexpr char kExistsQuestion[] = "|15Fil|07e allready |15Exi|07sts. |07Overwrite? ";
constexpr char kSauceQuestion[] = "|15Wou|07ld you like to add SAUCE? ";
constexpr char kIdentifierPrompt[] = "|15Iden|07tifier |15Na|07me : ";
constexpr char kStubQuestion[] = "|15Sele|07ct how the |15prog|07ram types |08:";
constexpr char kStubMenu[] =
    "|08[|15D|08]|07DOS write, any DOS console (Enter)   |08[|15F|08]|07Fast INT 29h, for ANSI.SYS";

enum class Writer {
  kAnsi, kAscii, kBin, kAdf, kXbin, kC, kPascal, kAsm, kExe, kRenegade, kPcb, kWwiv, kAvatar };

struct SaveFormat {
  char key;
  const char* extension;
  Writer writer;
  bool sauceOffered;
  SauceFormat sauce = SauceFormat::kCharacter;
};

constexpr std::array<SaveFormat, 13> kSaveFormats = {{
    {'A', ".ANS", Writer::kAnsi, true, SauceFormat::kAnsi},
    {'I', ".ASC", Writer::kAscii, true, SauceFormat::kAscii},
    {'B', ".BIN", Writer::kBin, true, SauceFormat::kBin},
    {'D', ".ADF", Writer::kAdf, true, SauceFormat::kCharacter},
    {'C', ".CPP", Writer::kC, false},
    {'P', ".PAS", Writer::kPascal, false},
    {'M', ".ASM", Writer::kAsm, false},
    {'X', ".EXE", Writer::kExe, false},
    // The record's DataType would say character picture, not XBin: none is offered.
    {'N', ".XB", Writer::kXbin, false},
    // A SAUCE record would call these ANSI pictures: none is offered.
    {'R', ".AN1", Writer::kRenegade, false},
    {'O', ".PCB", Writer::kPcb, false},
    {'W', ".WWV", Writer::kWwiv, false},
    {'V', ".AVT", Writer::kAvatar, false},
}};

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

const SaveFormat* AskFormat(Context& ctx) {
  Clicks clicks(ctx);
  for (;;) {
    const uint8_t character = ReadMenuCharacter(
        ctx, clicks,
        {{kFormatMenu, 1, MenuRow(ctx)}, {kMoreFormats, kMoreFormatsColumn, PromptRow(ctx)}});
    if (character == 27 || character == 13) return nullptr;
    const char key = (character >= 'a' && character <= 'z') ? char(character - 32) : char(character);
    for (const SaveFormat& format : kSaveFormats)
      if (character != 0 && format.key == key) return &format;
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
    if (character == 27) return std::nullopt;
    if (character == 13 || character == 'd' || character == 'D') return ExeStub::kDosWrite;
    if (character == 'f' || character == 'F') return ExeStub::kFast;
  }
}

// The source exports are named by the user; nothing is written for fewer than 2 characters.
std::string AskIdentifier(Context& ctx) {
  ClearLine(ctx, PromptRow(ctx));
  WritePipe(ctx, kIdentifierPrompt);
  const std::string identifier = TextInput(ctx, 20, true, true);
  SetCursorShape(ctx, kCursorHidden);
  return identifier == kAborted || identifier.size() < 2 ? std::string() : identifier;
}

struct Encoded {
  explicit Encoded(ByteVector data, std::string refusal = {}, std::string lost = {})
      : bytes(std::move(data)), error(std::move(refusal)), notice(std::move(lost)) {}
  ByteVector bytes;
  std::string error;   // why there are no bytes to write
  std::string notice;  // what the format could not keep
};

Encoded Bbs(BbsFormat format, const PageBuffer& page, const Context& ctx) {
  BbsText text = EncodeBbs(format, page, ctx.config.ansiSavingMethod);
  return Encoded{std::move(text.bytes), {}, std::move(text.notice)};
}

// The format's bytes; nothing when it writes nothing on purpose (no identifier).
std::optional<Encoded> Encode(Context& ctx, Writer writer, ExeStub stub) {
  const PageBuffer& page = *ctx.page;
  switch (writer) {
    case Writer::kAscii: return Encoded{EncodeAscii(page, ctx.config.save80thColumnInAscii != 0)};
    case Writer::kBin: return Encoded{EncodeBin(page)};
    case Writer::kAdf:
    case Writer::kXbin: {
      // The colours on the screen now, and the font as the VGA holds it in the 80x25 mode; in
      // the other modes the 8x16 glyphs kept from it, as the 8x8 ones are the BIOS's own.
      CaptureWorkingPalette(ctx);
      SaveFontStep(ctx);
      if (writer == Writer::kAdf)
        return Encoded{EncodeAdf(page, ctx.colours.workingPalette, ctx.colours.workingFont)};
      ByteVector file;
      const FormatResult result =
          EncodeXbin(page, ctx.colours.workingPalette, ctx.colours.workingFont, file);
      return Encoded{std::move(file), result.error};
    }
    case Writer::kC:
    case Writer::kPascal:
    case Writer::kAsm: {
      const std::string identifier = AskIdentifier(ctx);
      if (identifier.empty()) return std::nullopt;
      return Encoded{writer == Writer::kC        ? EncodeC(page, identifier)
                     : writer == Writer::kPascal ? EncodePascal(page, identifier)
                                                 : EncodeAsm(page, identifier)};
    }
    case Writer::kExe: {
      ExeProgram program = EncodeExePage(page, ctx.config.ansiSavingMethod, stub);
      return Encoded{std::move(program.bytes), std::move(program.error)};
    }
    case Writer::kRenegade: return Bbs(BbsFormat::Renegade, page, ctx);
    case Writer::kPcb: return Bbs(BbsFormat::Pcb, page, ctx);
    case Writer::kWwiv: return Bbs(BbsFormat::Wwiv, page, ctx);
    case Writer::kAvatar: return Bbs(BbsFormat::Avatar, page, ctx);
    case Writer::kAnsi: break;
  }
  return Encoded{EncodeAnsi(page, ctx.config.ansiSavingMethod)};
}

// Runs the format's writer; false when it wrote nothing on purpose.
bool Write(Context& ctx, Writer writer, ExeStub stub, const std::string& path,
           FormatResult& result) {
  LastUsedRow(ctx);
  const std::optional<Encoded> encoded = Encode(ctx, writer, stub);
  if (!encoded) return false;
  result.error = encoded->error.empty() ? ReplacePictureFile(ctx.pc.dos, path, encoded->bytes)
                                        : encoded->error;
  if (result.ok()) {
    result.notice = encoded->notice;
    ctx.savedFileSize = uint32_t(encoded->bytes.size());
    AutosavePageSaved(ctx);
    MarkPageSaved(ctx);
  }
  return true;
}

void ReportFailure(Context& ctx, const std::string& error, const std::string& path,
                   const std::string& shownName) {
  ShowFailureLine(ctx, PromptRow(ctx), "Not saved", error, path, shownName);
}

}  // namespace

void SaveCommand(Context& ctx) {
  const int q = PromptRow(ctx), m = MenuRow(ctx);
  // The cells as the picture is drawn now: the SAUCE form changes the mode.
  const bool nineDotCells = ctx.pc.vga.NineDotCells();
  const bool font8x8 = ctx.pc.vga.CharacterHeight() == 8;
  SetCursorShape(ctx, kCursorHidden);
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, q);
  WritePipe(ctx, kFormatQuestion);
  GotoCell(ctx, kMoreFormatsColumn, q);
  WritePipe(ctx, kMoreFormats);
  ShowFormatMenu(ctx);
  const SaveFormat* format = AskFormat(ctx);
  if (!format) return Cancel(ctx);
  ExeStub stub = ExeStub::kDosWrite;
  if (format->writer == Writer::kExe) {
    const auto chosen = AskExeStub(ctx);
    if (!chosen) return Cancel(ctx);
    stub = *chosen;
    ShowFormatMenu(ctx);
  }

  ClearLine(ctx, q);
  WritePipe(ctx, kNamePrompt);
  GotoCell(ctx, 28, q);
  ConsoleWrite(ctx, format->extension);
  GotoCell(ctx, 35, q);
  SetTextAttribute(ctx, 0x07);
  std::string name = TextInput(ctx, 30, true, true);
  SetCursorShape(ctx, kCursorHidden);
  if (name.empty() || name == kAborted) return Cancel(ctx);
  if (name.find('.') == std::string::npos) name += format->extension;

  // A file that exists under another letter case is the same file: it is the one replaced.
  const std::string hostName = HostName(name);
  const auto existing = ctx.pc.dos.FindExisting(hostName);
  const bool exists = existing && !ctx.pc.dos.IsDirectory(*existing);
  if (exists) {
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

  FormatResult result;
  if (!Write(ctx, format->writer, stub, path, result)) return Finish(ctx);
  if (!result.ok()) {
    ReportFailure(ctx, result.error, path, name);
    return Cancel(ctx);
  }
  if (!result.notice.empty()) ShowFailureLine(ctx, q, "Saved", result.notice, path, name);
  std::error_code sameError;
  if (ctx.cutPicture && std::filesystem::equivalent(path, ctx.cutPicture->path, sameError))
    ctx.cutPicture.reset();  // the file now holds what the page shows

  if (format->sauceOffered) {
    bool add = ctx.config.useSauceInformation == 1;
    if (ctx.config.useSauceInformation == 3) {
      ClearLine(ctx, q);
      WritePipe(ctx, kSauceQuestion);
      if (!AskYesNo(ctx, 0x07, 0x1F)) {
        ClearLine(ctx, q);
        ClearLine(ctx, m);
        DrawWindow(ctx);
        StatusRefresh(ctx);
        SetCursorShape(ctx, kCursorUnderline);
        return;
      }
      add = true;
    }
    if (add) {
      const SaucePicture picture{format->sauce, kPageColumns, ctx.state.lastUsedRow, nineDotCells,
                                 font8x8};
      const SauceAnswer answer = AppendSauce(ctx, path, picture);
      if (answer.outcome == SauceOutcome::kLeftEarly) return;
      if (answer.outcome == SauceOutcome::kFailed) {
        ReenterVideoMode(ctx);
        DrawWindow(ctx);
        ReportFailure(ctx, "no SAUCE record: " + answer.error, path, name);
      }
    }
  }
  Finish(ctx);
}

}  // namespace kolbrix
