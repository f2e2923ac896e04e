#include "core/shell.h"

#include <filesystem>
#include <memory>

#include "core/page.h"
#include "core/autosave_steps.h"
#include "core/page_files.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

std::optional<std::string> FindCommandInterpreter(const Dos& dos) {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const auto value = dos.Environment(variable);
    if (!value || value->empty()) continue;
    if (auto program = dos.FindProgram(*value)) return program;
  }
  return dos.FindProgram("/bin/sh");
}

void DosShell(Context& ctx) {
  EditorState& s = ctx.state;
  const std::filesystem::path directory = ctx.pc.dos.CurrentDirectory();
  AutosavePage(ctx);  // the loop does not look while the interpreter runs
  // Without its copy (a link or a folder stands at its name, the disk is full) the page comes
  // back from memory alone.
  const bool copied = TryWritePageRecords(ctx, kShellPageFile, *ctx.page, true) == 0;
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
    if (auto interpreter = FindCommandInterpreter(ctx.pc.dos)) ctx.pc.RunInterpreter(*interpreter);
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
  if (copied && TryReadPageRecords(ctx, kShellPageFile, *back)) {
    ClearPage(ctx);
    *ctx.page = std::move(*back);  // with a blank margin row, as the clear left it
  }
  if (copied) ctx.pc.dos.Erase(kShellPageFile);
  FlushKeys(ctx);
}

}  // namespace kolbrix
