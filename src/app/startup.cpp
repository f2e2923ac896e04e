#include "app/startup.h"

#include <limits.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "assets/builtin_pictures.h"
#include "config/config_file.h"
#include "app/command_line.h"
#include "app/recovery_offer.h"
#include "core/page.h"
#include "core/page_files.h"
#include "core/quit.h"
#include "core/recovery.h"
#include "state/program_end.h"
#include "core/shell.h"
#include "core/status_line.h"
#include "ui/failure_line.h"
#include "files/load_command.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/colour_effects.h"
#include "video/display_start.h"
#include "video/glyphs.h"
#include "video/greyscale.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr std::uintmax_t kRequiredFreeSpace = 2048u * 1024u;

// The help goes to the console as plain lines, and back to the real terminal with the exit.
[[noreturn]] void ShowHelpAndExit(Context& ctx) {
  for (const std::string& line : CommandLineHelp()) {
    ConsoleWrite(ctx, line);
    ConsoleWrite(ctx, "\r\n");
  }
  throw ProgramExit{0, CommandLineHelp()};
}

// A window goes with the program: a refusal stays up there this long, or until a key or a click.
constexpr int64_t kRefusalHoldMicros = 10'000'000;

// A failed machine check: its message on the screen and, without the colour codes, on the
// terminal afterwards; exit code 1. A window shows it until it has been seen.
[[noreturn]] void RefuseToStart(Context& ctx, const std::string& message) {
  WritePipe(ctx, "|01\xFE |09" + message + "\x0a\x0d");
  if (ctx.pc.ScreenGoesAway()) HoldLastScreen(ctx, kRefusalHoldMicros);
  throw ProgramExit{1, {"\u25A0 " + message}};
}

// The display combination the video BIOS reports: 7 and 8 are the VGA with a monochrome or a
// colour display.
bool VgaPresent(const Context&) {
  const uint8_t display = Vga::DisplayCombination();
  return display == 0x07 || display == 0x08;
}

// The folder's files are reached by their full names: the longest the editor makes there, and
// room for the system's own limit.
constexpr std::size_t kLongestOwnName = sizeof(".KOLBRIX-RECOVER-9-1000000.ADF.part");

void CheckMachine(Context& ctx) {
  // No multitasker to look for here: the host gives the processor back while the editor idles.
  if (!VgaPresent(ctx)) RefuseToStart(ctx, "You must have a VGA Video card to run this Program.");
  // Every file in it would fail, and the free space could not even be asked for.
  const std::size_t length = ctx.pc.dos.CurrentDirectory().string().size();
  if (length + kLongestOwnName >= std::size_t(PATH_MAX))
    RefuseToStart(ctx, "The path of this folder is " + std::to_string(length) +
                           " bytes long, too long for the files Kolbrix keeps in it (the system "
                           "takes " + std::to_string(PATH_MAX - 1) +
                           "). Start Kolbrix in a folder with a shorter path.");
  if (ctx.pc.dos.FreeSpace() < kRequiredFreeSpace)
    RefuseToStart(ctx, "You must have atleast 2 MB Free Disk Space to run this program.");
}

// The title picture slides down into view from an empty part of screen memory, a few pixel
// rows per frame.
void TitleEffect(Context& ctx) {
  SetDisplayStartLine(ctx, 780);
  ClearScreen(ctx);
  std::mt19937 random(
      uint32_t(std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
  const int n = std::uniform_int_distribution<int>(0, 53)(random);
  const std::span<const Cell> title = TitlePicture(TitlePictureFor(n));
  CopyWords(title.data(), ScreenCells(ctx), title.size());
  for (int line = 395; line >= 0; line -= 5) SetDisplayStartLine(ctx, line);
}

// Two runs in one folder would write and erase each other's page files: the second refuses, and
// so does a run that cannot tell whether another one owns them (the lock file cannot be taken).
// Answers whether an earlier run left its page files without ending in order.
bool TakeFolderLock(Context& ctx) {
  FolderLock::Attempt attempt = FolderLock::Take(ctx.pc.dos.Resolve(kFolderLockName));
  if (attempt.holder != 0) {
    const std::string process =
        attempt.holder > 0 ? " (process " + std::to_string(attempt.holder) + ")" : "";
    RefuseToStart(ctx, "Kolbrix is already running in this folder" + process +
                           ": its page files are in use. End it, or start Kolbrix in another "
                           "folder.");
  }
  if (!attempt.lock) {
    RefuseToStart(ctx, OwnFileRefusal(kFolderLockName, attempt.error) +
                           ": the page files of this folder cannot be locked. Start Kolbrix in "
                           "another folder.");
  }
  ctx.folderLock = std::move(attempt.lock);
  return attempt.earlierRunDidNotEnd;
}

// The recovered pages of an earlier run that are not in this folder, one line that waits for a
// key; the page numbers come first, as the names may not all fit.
void SayWhatWasRecovered(Context& ctx, const Recovery& recovery) {
  if (recovery.written.empty() && recovery.failed.empty()) return;
  std::string pages, names;
  for (const RecoveredPage& page : recovery.written) {
    pages += " " + std::to_string(page.page);
    names += (names.empty() ? " " : ", ") +
             (page.file.parent_path() == ctx.pc.dos.CurrentDirectory() ? page.file.filename()
                                                                        : page.file)
                 .string();
  }
  const std::string text = recovery.written.empty()
                               ? "a run that did not end left pages that could not be saved"
                               : "pages" + pages + " of a run that did not end, as" + names;
  ShowFailureLine(ctx, ctx.state.editRows, "Recovered", text, "", "");
}

void SetStartValues(EditorState& s) {
  s.topRow = 1, s.leftColumn = 1, s.cursorColumn = 1, s.cursorRow = 1;
  s.charSet = 1;
  s.screenColumns = 80, s.editRows = 24;
  s.pageNumber = 1;
  s.foreground = 7, s.background = 0;
  s.dragMode = false;
  s.videoMode = 1;
  s.rulerOn = false;
  s.sidePaneColumn = 1, s.sidePaneRow = 1;
}

void LoadFirstNamedFile(Context& ctx, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (ctx.pc.dos.FileExists(argument)) {
      LoadCommand(ctx, argument);
      return;
    }
  }
}

}  // namespace

void StartUp(Context& ctx, const std::vector<std::string>& arguments) {
  EditorState& s = ctx.state;
  s.commandLine = JoinCommandLine(arguments);
  const CommandLineSwitches switches = FindSwitches(s.commandLine);
  if (switches.help) ShowHelpAndExit(ctx);

  SetTextAttribute(ctx, 0x07);
  ctx.pc.vga.SetMode3();
  SetCursorShape(ctx, kCursorHidden);
  BrightBackgrounds(ctx);
  CheckMachine(ctx);
  const bool earlierRunDidNotEnd = TakeFolderLock(ctx);
  // A link planted at a page file's name would have the editor write where it points.
  if (const std::string refusal = PageFilesRefusal(ctx); !refusal.empty()) {
    // Nothing of this run is left to tell of; a lock left by an earlier run still tells of it.
    if (!earlierRunDidNotEnd) ctx.folderLock->Release();
    RefuseToStart(ctx, refusal + ". Remove it, or start Kolbrix in another folder.");
  }

  CaptureFont(ctx, ctx.colours.defaultFont);
  CaptureWorkingPalette(ctx);
  CaptureDefaultPalette(ctx);
  ComputeGreyscalePalette(ctx);
  SetCursorShape(ctx, kCursorHidden);
  FillCells(ScreenCells(ctx), 8000, 0x0000);
  s.idleCount = 0;
  if (!switches.quick) TitleEffect(ctx);

  const std::string configNotice = LoadConfig(ctx);
  s.swapAvailable = FindCommandInterpreter(ctx.pc.dos).has_value();
  SetStartValues(s);
  SetTextAttribute(ctx, 0x07);

  ctx.page = std::make_unique<PageBuffer>();
  FillCells(ctx.page->Row(0), std::size_t(ctx.page->RowCells(0)), kBlankWord);
  ClearPage(ctx);
  Recovery left;
  if (earlierRunDidNotEnd) left = RecoverLeftPages(ctx);
  CreatePageFiles(ctx);
  ctx.autosave = std::make_unique<Autosave>();

  MouseInit(ctx);
  if (switches.noMouse) s.mousePresent = false;
  FillCells(ScreenCells(ctx), 4000, kBlankWord);
  SelectNarrowCells(ctx);
  SetDisplayStartLine(ctx, 0);
  FlushKeys(ctx);
  LoadFirstNamedFile(ctx, arguments);

  for (int reg = 0; reg < 256; ++reg) WriteDacRegister(ctx, reg, 0, 0, 0);
  // A picture named on the command line is on the screen while the colours come up.
  DrawWindow(ctx);
  StatusRefresh(ctx);
  DrawIndicators(ctx);
  FadeIn(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  if (s.mousePresent) {
    SetEditingMouseArea(ctx);
    MoveMouse(ctx, 0, 1);
  }
  // The files an earlier run left are listed; one that went elsewhere is told in a line.
  if (!OfferRecoveryFiles(ctx, left)) SayWhatWasRecovered(ctx, left);
  if (!configNotice.empty())
    ShowFailureLine(ctx, ctx.state.editRows, "Configuration", configNotice, "", "");
}

}  // namespace kolbrix
