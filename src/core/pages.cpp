#include "core/pages.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/autosave_steps.h"
#include "core/movement.h"
#include "core/page.h"
#include "core/page_files.h"
#include "disk/replacing_file.h"
#include "core/undo.h"
#include "state/window_view.h"
#include "ui/console.h"
#include "ui/failure_line.h"
#include "ui/input_fields.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

void SwitchPage(Context& ctx) {
  EditorState& s = ctx.state;
  const int row = s.editRows;
  SetTextAttribute(ctx, 0x0F);
  GotoCell(ctx, 1, row);
  FillCells(ScreenCells(ctx) + (row - 1) * s.screenColumns, std::size_t(WindowColumns(ctx)),
            kBlankWord);
  WritePipe(ctx, "En|07ter |15Pa|07ge to |15Swi|07tch To |08[|151-9|08] |07: ");
  const std::optional<std::string> answer = NumberInput(ctx, 1, false);
  if (!answer || answer->empty()) return;
  GoToPage(ctx, (*answer)[0] - '0');
}

bool GoToPage(Context& ctx, int chosen) {
  EditorState& s = ctx.state;
  EndChange(ctx);  // the step is measured against the page it was made on
  AutosavePage(ctx);
  if (const int error = TryWritePage(ctx, s.pageNumber)) {
    // A full disk: the page stays in the buffer, and on the screen, as it was.
    const std::string name = PageFileName(s.pageNumber);
    const bool notOne = error == ELOOP || error == EISDIR || error == kNotAFileError;
    ShowFailureLine(ctx, s.editRows, "Not switched",
                    notOne ? OwnFileRefusal(name, error)
                           : "cannot write " + name + ": " + std::strerror(error),
                    "", "");
    return false;
  }
  // The chosen page is read in full before the number changes, so a failed read leaves the
  // buffer and its number as they were for the error report's recovery.
  ReadPage(ctx, chosen);
  s.pageNumber = uint8_t(chosen);
  KeepCursorOnPage(ctx);  // the page switched to may be smaller
  return true;
}

void ClearPageCommand(Context& ctx) {
  ChangingRows(ctx, 1, ctx.page->MarginRow());
  SetCursorShape(ctx, kCursorHidden);
  SetTextAttribute(ctx, 0x0F);
  if (ctx.config.confirmToClearPage) {
    if (ctx.config.systemBeeps) Beep(ctx, 1000, 100);
    ClearLine(ctx, ctx.state.editRows);
    WritePipe(ctx, "|15Clea|07r the |15Curr|07ent Page? ");
    if (AskYesNo(ctx, kAskPlain, kAskHighlight)) ClearPage(ctx);
  } else {
    ClearPage(ctx);
  }
  SetCursorShape(ctx, kCursorUnderline);
}

}  // namespace kolbrix
