#include "core/shell.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/page.h"
#include "core/autosave.h"
#include "core/page_files.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

bool IsExecutableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> LocateProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    const std::string directory = directories.substr(start, end - start);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindCommandInterpreter() {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (auto program = LocateProgram(value)) return program;
  }
  return LocateProgram("/bin/sh");
}

void DosShell(Context& ctx) {
  EditorState& s = ctx.state;
  const std::filesystem::path directory = ctx.pc.dos.CurrentDirectory();
  AutosavePage(ctx);  // the loop does not look while the interpreter runs
  WritePageRecords(ctx, kShellPageFile, *ctx.page);
  SetTextAttribute(ctx, 0x07);
  CaptureWorkingPalette(ctx);
  BackupPalette(ctx);
  if (s.videoMode == 1) CaptureWorkingFont(ctx);
  ctx.pc.vga.SetMode3();
  FillCells(ScreenCells(ctx), 2000, 0x0000);
  ApplyDefaultPalette(ctx);
  WritePipe(ctx, "|08\xFE |07Type |08'|15EXIT|08' |07to Return to Kolbrix\x0a\x0d");
  // The page stays in memory: a child process needs none of ours, and the copy in memory is
  // what comes back when the interpreter removed or spoiled KOLBRIX.SWP.
  if (s.swapAvailable) {
    if (auto interpreter = FindCommandInterpreter()) ctx.pc.RunInterpreter(*interpreter);
  }
  BrightBackgrounds(ctx);
  s.keyChar = s.keyScan = 0;
  ReenterVideoMode(ctx);
  ctx.pc.dos.ChangeDirectory(directory);
  RestorePalette(ctx);
  ApplyWorkingPalette(ctx);
  if (s.videoMode == 1) {
    ApplyWorkingFont(ctx);
    SelectNarrowCells(ctx);
  }
  auto back = std::make_unique<PageBuffer>();
  if (TryReadPageRecords(ctx, kShellPageFile, *back)) {
    ClearPage(ctx);
    std::copy_n(back->Row(0), kPageFileRows * kPageColumns, ctx.page->Row(0));
  }
  ctx.pc.dos.Erase(kShellPageFile);
  FlushKeys(ctx);
}

}  // namespace kolbrix
