#include "files/load_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/page.h"
#include "core/undo.h"
#include "files/failure_line.h"
#include "files/file_browser.h"
#include "files/file_search.h"
#include "formats/picture_loader.h"
#include "ui/input_fields.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

// A regular file of that name, in any letter case.
std::optional<fs::path> FindPictureFile(const Context& ctx, const std::string& name) {
  if (name.empty()) return std::nullopt;
  auto found = FindAnyCase(ctx, HostName(name));
  std::error_code error;
  if (found && fs::is_directory(*found, error)) return std::nullopt;
  return found;
}

// Whether the file can be read as a picture; checked before the page is cleared, so that a
// file that cannot be read costs the user nothing. Pipes and devices are refused: reading one
// could wait, or go on, for ever.
std::string Unreadable(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return "not a file that holds a picture";
  std::ifstream file(path, std::ios::binary);
  if (!file) return errno != 0 ? std::strerror(errno) : "cannot be opened";
  return {};
}

void HomeCursor(Context& ctx) {
  ctx.state.cursorColumn = 1;
  ctx.state.cursorRow = 1;
  ctx.state.topRow = 1;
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

}  // namespace

void LoadCommand(Context& ctx, const std::string& fileName) {
  PreserveColoursAndFont(ctx);
  ctx.pc.vga.SetMode3();
  SetCursorShape(ctx, kCursorHidden);
  std::string name = fileName;
  auto found = FindPictureFile(ctx, name);
  if (!found) {
    name = BrowseFiles(ctx);
    found = name == kAborted ? std::nullopt : FindPictureFile(ctx, name);
  }
  std::string failure, notes;
  if (name != kAborted) {
    failure = found ? Unreadable(*found) : "the file is gone";
    if (failure.empty()) {
      ChangingRows(ctx, 0, kPageBufferRows - 1);
      // The picture is read into a page of its own: a read that fails half-way leaves the
      // user's page as it was.
      auto kept = std::move(ctx.page);
      ctx.page = std::make_unique<PageBuffer>(*kept);
      ClearPage(ctx);
      ReenterVideoMode(ctx);
      HomeCursor(ctx);
      LoadedPicture loaded;
      loaded.palette = ctx.colours.workingPalette;
      loaded.font = ctx.colours.workingFont;
      const FormatResult result = LoadPicture(found->string(), FormatForName(found->string()), loaded);
      if (result.ok()) {
        ShowOnPage(loaded.picture, *ctx.page);
        if (loaded.ownColours) TakeAdfColoursAndFont(ctx, loaded.palette, loaded.font);
        for (const std::string& note : loaded.notes) notes += (notes.empty() ? "" : "; ") + note;
      } else {
        failure = result.error;
        ctx.page = std::move(kept);
      }
      HomeCursor(ctx);
    }
  }
  ReenterVideoMode(ctx);
  RestoreColoursAndFont(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  if (!failure.empty() || !notes.empty()) {
    DrawWindow(ctx);
    ShowFailureLine(ctx, ctx.state.editRows, failure.empty() ? "Loaded" : "Not loaded",
                    failure.empty() ? notes : failure, found ? found->string() : std::string(),
                    fs::path(name).filename().string());
    SetCursorShape(ctx, kCursorUnderline);
  }
}

}  // namespace kolbrix
