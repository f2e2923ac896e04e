#include "core/recovery.h"

#include <algorithm>
#include <csignal>
#include <memory>

#include "state/autosave.h"
#include "pc/folder_lock.h"
#include "core/page_files.h"
#include "state/recovery_files.h"
#include "core/shell.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

template <typename Array>
bool AllZero(const Array& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

struct Found {
  int number;
  std::unique_ptr<PageBuffer> page;
  std::optional<int64_t> pageFileTime;  // when it came from its page file
};

// The pages that are not blank: `current` (when not 0) from the buffer, the others from their
// page files. The page files of blank pages are erased first, which leaves room on a full disk.
std::vector<Found> PagesToSave(Context& ctx, int current) {
  std::vector<Found> pages;
  for (int number = 1; number <= kPageCount; ++number) {
    auto page = std::make_unique<PageBuffer>();
    std::optional<int64_t> fileTime;
    if (number == current && ctx.page) {
      *page = *ctx.page;
    } else if (!ctx.pageFilesCreated || !TryReadPageRecords(ctx, PageFileName(number), *page)) {
      // Its file is gone (the folder was deleted, say): the copy the autosave last took.
      const PageBuffer* seen = ctx.autosave ? ctx.autosave->LastSeen(number) : nullptr;
      if (!seen) continue;
      *page = *seen;
    } else {
      fileTime = ctx.pc.dos.ModifiedTime(PageFileName(number));
    }
    if (FindLastUsedRow(*page) == 0) {
      if (ctx.pageFilesCreated) ctx.pc.dos.Erase(PageFileName(number));
      continue;
    }
    pages.push_back({number, std::move(page), fileTime});
  }
  return pages;
}

// With `pageFileTimes`, a page read from its page file is dated as that file is: the page is
// as old as it, and a newer recovery file of it lists before it.
Recovery SavePages(Context& ctx, const std::vector<Found>& pages, const Palette& palette,
                   const Font& font, bool pageFileTimes) {
  Recovery recovery;
  for (const Found& found : pages) {
    const std::vector<uint8_t> bytes = EncodeRecovery(*found.page, palette, font);
    const char* extension = RecoveryExtension(*found.page);
    // This run's autosaved file is replaced; one of the other format (the page's width changed
    // since) goes once the page is safe in its new one.
    const fs::path autosaved = ctx.autosave ? ctx.autosave->FileOf(found.number) : fs::path();
    const bool sameFormat = autosaved.extension() == extension;
    const SavedRecovery saved =
        SaveRecoveryFile(ctx.pc.dos, RecoveryFolders(ctx.pc.dos), found.number, bytes,
                         sameFormat ? autosaved : fs::path(), extension);
    if (saved.error.empty()) {
      if (pageFileTimes && found.pageFileTime)
        ctx.pc.dos.SetModifiedTime(saved.file, *found.pageFileTime);
      recovery.written.push_back({found.number, saved.file});
      if (!sameFormat && !autosaved.empty()) ctx.pc.dos.Erase(autosaved.string());
      if (ctx.pageFilesCreated) ctx.pc.dos.Erase(PageFileName(found.number));
      continue;
    }
    LostPage lost{found.number, saved.error, std::nullopt, std::nullopt};
    if (found.number != ctx.state.pageNumber || !ctx.page) {
      if (auto file = ctx.pc.dos.FindExisting(PageFileName(found.number))) lost.pageFile = *file;
    }
    if (!autosaved.empty() && ctx.pc.dos.Exists(autosaved)) lost.autosaved = autosaved;
    recovery.failed.push_back(std::move(lost));
  }
  return recovery;
}

std::string Folder(const fs::path& file) { return file.parent_path().string(); }

}  // namespace

// The colours the user works with: the dimmer and the full-screen dialogs leave the DAC
// showing something else for a while, never the working copy.
Palette RecoveryPalette(Context& ctx) {
  if (!AllZero(ctx.colours.workingPalette)) return ctx.colours.workingPalette;
  Palette dac{};
  ReadPalette(ctx, dac);
  return dac;
}

// The working copy once a command has captured it (a dialog may be showing a font of its own);
// before that the screen font, which then is the user's.
Font RecoveryFont(Context& ctx) {
  if (!AllZero(ctx.colours.workingFont)) return ctx.colours.workingFont;
  if (ctx.state.videoMode != 1 && !AllZero(ctx.colours.defaultFont)) return ctx.colours.defaultFont;
  Font screen{};
  CaptureFont(ctx, screen);
  return screen;
}

Recovery RecoverPages(Context& ctx) {
  if (ctx.autosave) ctx.autosave->Flush();
  const Palette palette = RecoveryPalette(ctx);
  const Font font = RecoveryFont(ctx);
  const Recovery recovery =
      SavePages(ctx, PagesToSave(ctx, ctx.state.pageNumber), palette, font, false);
  if (recovery.failed.empty()) {
    ctx.pc.dos.Erase(kShellPageFile);
    if (ctx.folderLock) ctx.folderLock->Release();
  }
  return recovery;
}

Recovery RecoverLeftPages(Context& ctx) {
  const bool created = ctx.pageFilesCreated;
  ctx.pageFilesCreated = true;  // the files to read are the earlier run's
  const Recovery recovery =
      SavePages(ctx, PagesToSave(ctx, 0), ctx.colours.workingPalette, ctx.colours.defaultFont, true);
  ctx.pageFilesCreated = created;
  return recovery;
}

std::vector<std::string> RecoveryMessage(const Context&, const std::string& reason,
                                         const Recovery& recovery) {
  std::vector<std::string> lines;
  if (recovery.written.empty() && recovery.failed.empty()) {
    lines.push_back("kolbrix: " + reason + "; every page was blank, nothing to save.");
    return lines;
  }
  if (recovery.written.empty()) lines.push_back("kolbrix: " + reason + ".");
  std::string folder;
  for (const RecoveredPage& page : recovery.written) {
    if (Folder(page.file) != folder) {
      lines.push_back(folder.empty() ? "kolbrix: " + reason + "; the pages were saved in " +
                                           Folder(page.file) + ":"
                                     : "kolbrix: and in " + Folder(page.file) + ":");
      folder = Folder(page.file);
    }
    lines.push_back("kolbrix:   " + page.file.filename().string());
  }
  for (const LostPage& page : recovery.failed) {
    std::string line = "kolbrix: page " + std::to_string(page.page) + " could not be saved (" +
                       page.error + ")";
    if (page.autosaved)
      line += "; its copy of a few seconds before is in " + page.autosaved->string();
    if (page.pageFile)
      line += "; its page file " + page.pageFile->string() +
              " was kept, as the page was when last switched away from";
    if (!page.autosaved && !page.pageFile) line += " and is lost";
    lines.push_back(line + ".");
  }
  return lines;
}

std::string SignalReason(int signal) {
  switch (signal) {
    case 0: return "the window was closed";
    case SIGHUP: return "the terminal hung up (SIGHUP)";
    case SIGTERM: return "terminated (SIGTERM)";
    case SIGINT: return "interrupted (SIGINT)";
    case SIGQUIT: return "quit (SIGQUIT)";
    default: return "ended by signal " + std::to_string(signal);
  }
}

}  // namespace kolbrix
