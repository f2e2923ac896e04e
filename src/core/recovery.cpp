#include "core/recovery.h"

#include <algorithm>
#include <csignal>
#include <memory>

#include "core/page_files.h"
#include "core/shell.h"
#include "formats/adf.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {

template <typename Array>
bool AllZero(const Array& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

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

std::string FreeRecoveryName(const Context& ctx, int page) {
  for (int attempt = 1;; ++attempt) {
    std::string name = RecoveryFileName(page, attempt);
    if (!ctx.pc.dos.FindExisting(name) || attempt >= 1000) return name;
  }
}

}  // namespace

std::string RecoveryFileName(int page, int attempt) {
  std::string name = "KOLBRIX-RECOVER-" + std::to_string(page);
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".ADF";
}

Recovery RecoverPages(Context& ctx) {
  Recovery recovery;
  const int current = ctx.state.pageNumber;
  const Palette palette = RecoveryPalette(ctx);
  const Font font = RecoveryFont(ctx);
  struct Found {
    int number;
    std::unique_ptr<PageBuffer> page;
  };
  std::vector<Found> pages;
  bool keepPageFiles = false;
  for (int number = 1; number <= kPageCount; ++number) {
    auto page = std::make_unique<PageBuffer>();
    if (number == current && ctx.page) {
      *page = *ctx.page;
    } else if (!ctx.pageFilesCreated || !TryReadPageRecords(ctx, PageFileName(number), *page)) {
      continue;  // never stored this run, or its file is gone
    }
    if (FindLastUsedRow(*page) == 0) {
      // A blank page's file holds nothing: removing it first leaves room on a full disk.
      if (ctx.pageFilesCreated) ctx.pc.dos.Erase(PageFileName(number));
      continue;
    }
    pages.push_back({number, std::move(page)});
  }
  for (const Found& found : pages) {
    const std::string name = FreeRecoveryName(ctx, found.number);
    const FormatResult result =
        WriteAdf(ctx.pc.dos.Resolve(name).string(), *found.page, palette, font);
    if (result.ok()) {
      recovery.written.push_back(name);
      if (ctx.pageFilesCreated) ctx.pc.dos.Erase(PageFileName(found.number));
    } else {
      recovery.failed.push_back("page " + std::to_string(found.number) +
                                " could not be saved: " + result.error);
      keepPageFiles = true;
    }
  }
  if (!keepPageFiles) ctx.pc.dos.Erase(kShellPageFile);
  return recovery;
}

std::vector<std::string> RecoveryMessage(const Context& ctx, const std::string& reason,
                                         const Recovery& recovery) {
  std::vector<std::string> lines;
  const std::string where = ctx.pc.dos.CurrentDirectory().string();
  if (recovery.written.empty() && recovery.failed.empty()) {
    lines.push_back("kolbrix: " + reason + "; every page was blank, nothing to save.");
    return lines;
  }
  if (!recovery.written.empty()) {
    lines.push_back("kolbrix: " + reason + "; the pages were saved in " + where + ":");
    for (const std::string& name : recovery.written) lines.push_back("kolbrix:   " + name);
  } else {
    lines.push_back("kolbrix: " + reason + ".");
  }
  for (const std::string& failure : recovery.failed) lines.push_back("kolbrix: " + failure);
  if (!recovery.failed.empty())
    lines.push_back("kolbrix: the page files (KOLBRIX.PG1..KOLBRIX.PG9) of those pages were kept in " +
                    where + ".");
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
