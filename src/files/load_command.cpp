#include "files/load_command.h"

#include <filesystem>

#include "core/page.h"
#include "core/remembered_files.h"
#include "core/unsaved_pages.h"
#include "core/undo.h"
#include "ui/failure_line.h"
#include "files/file_browser.h"
#include "files/file_search.h"
#include "files/picture_files.h"
#include "files/picture_size.h"
#include "formats/picture_loader.h"
#include "formats/picture_writers.h"
#include "page/sauce_defaults.h"
#include "ui/console.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

// A regular file of that name, in any letter case.
std::optional<fs::path> FindPictureFile(const Context& ctx, const std::string& name) {
  if (name.empty()) return std::nullopt;
  auto found = ctx.pc.dos.FindExisting(HostName(name));
  if (found && ctx.pc.dos.IsDirectory(*found)) return std::nullopt;
  return found;
}

// All of the file, or why it cannot be read. Pipes and devices are refused: reading one could
// wait, or go on, for ever.
std::string ReadWholePicture(const Context& ctx, const fs::path& path, ByteVector& bytes) {
  if (!ctx.pc.dos.IsRegularFile(path)) return "not a file that holds a picture";
  // An open that fails is told by its reason alone.
  if (const int error = ctx.pc.dos.ReadFile(path, bytes, 0)) return FailureReason(error);
  return ReadPictureFile(ctx.pc.dos, path, bytes);
}

void HomeCursor(Context& ctx) {
  ctx.state.cursorColumn = 1;
  ctx.state.cursorRow = 1;
  ctx.state.topRow = 1;
  ctx.state.leftColumn = 1;
}

// An ADF file's colours become the working and the saved palette, its glyphs the screen font.
void TakeAdfColoursAndFont(Context& ctx, const Palette& palette, const Font& font) {
  for (int reg = 0; reg < 64; ++reg)
    WriteDacRegister(ctx, reg, palette[std::size_t(reg * 3)], palette[std::size_t(reg * 3 + 1)],
                     palette[std::size_t(reg * 3 + 2)]);
  CaptureWorkingPalette(ctx);
  BackupPalette(ctx);
  LoadFontThroughBios(ctx, font);
  if (ctx.state.videoMode == 1) CaptureWorkingFont(ctx);
}

// The screen as the load works on it: the text mode, no cursor, the console's grey. The load
// keeps the colours and font itself: a picture may bring its own.
void BeginLoad(Context& ctx) {
  SetTextAttribute(ctx, 0x07);
  PreserveColoursAndFont(ctx);
  ctx.pc.vga.SetMode3();
  SetCursorShape(ctx, kCursorHidden);
}

// The load once the file is named (found: where it is, if anywhere): read and decoded whole,
// then on the page; or the reason on the status row. Nothing is loaded without a name.
// Answers whether the page took the file.
bool LoadFound(Context& ctx, const std::optional<std::string>& name,
               const std::optional<fs::path>& found) {
  std::string failure, notes;
  std::optional<LoadedPicture> shown;  // what was read, once the screen is back
  if (name) {
    // All of the file is read and decoded before the page is cleared: a file that cannot be
    // read costs the user nothing.
    ByteVector bytes;
    LoadedPicture loaded;
    loaded.palette = ctx.colours.workingPalette;
    loaded.font = ctx.colours.workingFont;
    failure = found ? ReadWholePicture(ctx, *found, bytes) : "the file is gone";
    const PictureFormat& format = found ? FormatForName(found->string()) : PictureFormats()[0];
    if (failure.empty()) failure = DecodePicture(bytes, format, loaded).error;
    if (failure.empty()) {
      ChangingSize(ctx);
      const PageSize size = PageSizeFor(loaded.picture);
      ctx.page->Resize(size.width, size.rows);
      ClearPage(ctx);
      ReenterVideoMode(ctx);
      HomeCursor(ctx);
      ShowOnPage(loaded.picture, *ctx.page);
      // The file's own record is what its next save should say again.
      SauceDefaults defaults;
      if (loaded.sauce)
        defaults = {loaded.sauce->record.title, loaded.sauce->record.author,
                    loaded.sauce->record.group};
      WriteSauceDefaults(*ctx.page, defaults);
      if (loaded.ownColours) TakeAdfColoursAndFont(ctx, loaded.palette, loaded.font);
      for (const std::string& note : loaded.notes) notes += (notes.empty() ? "" : "; ") + note;
      // The file is the page's now: a quick save writes it back in its format, its record
      // kept. A format no writer writes (PIP, TundraDraw, iCEDraw) is saved by asking.
      const PictureWriter* writer = WriterNamed(format.name);
      CurrentPageFile(ctx) = {found->string(), writer ? writer->name : "", {}, ExeStub::kDosWrite,
                              loaded.sauce.has_value(),
                              loaded.sauce ? loaded.sauce->record.date : std::string()};
      shown = std::move(loaded);
      HomeCursor(ctx);
      MarkPageSaved(ctx);
    }
  }
  ReenterVideoMode(ctx);
  RestoreColoursAndFont(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  if (!failure.empty() || !notes.empty()) {
    DrawWindow(ctx);
    ShowFailureLine(ctx, ctx.state.editRows, failure.empty() ? "Loaded" : "Not loaded",
                    failure.empty() ? notes : failure, found ? found->string() : std::string(),
                    fs::path(name.value_or(std::string())).filename().string());
    SetCursorShape(ctx, kCursorUnderline);
  }
  if (shown) {
    NoteLoadedPicture(ctx, shown->picture, *found, ctx.state.editRows);
    SetCursorShape(ctx, kCursorUnderline);
  }
  return shown.has_value();
}

}  // namespace

void LoadCommand(Context& ctx, const std::string& fileName) {
  BeginLoad(ctx);
  std::optional<std::string> name = fileName;
  auto found = FindPictureFile(ctx, fileName);
  if (!found) {
    name = BrowseFiles(ctx);
    found = name ? FindPictureFile(ctx, *name) : std::nullopt;
  }
  LoadFound(ctx, name, found);
}

void BrowseAndLoad(Context& ctx) { LoadCommand(ctx, ""); }

bool LoadNamedFile(Context& ctx, const std::string& path) {
  BeginLoad(ctx);
  // A name that is not there at all is gone; anything else there is read, or refused, as it is.
  const fs::path file = ctx.pc.dos.Resolve(path);
  const bool there = ctx.pc.dos.IsRegularFile(file) || ctx.pc.dos.IsDirectory(file) ||
                     ctx.pc.dos.Attributes(file.string());
  return LoadFound(ctx, path, there ? std::optional<fs::path>(file) : std::nullopt);
}

}  // namespace kolbrix
