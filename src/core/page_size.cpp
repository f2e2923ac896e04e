#include "core/page_size.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/movement.h"
#include "core/undo.h"
#include "state/window_view.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

std::string SizeText(int width, int rows) {
  return std::to_string(width) + " x " + std::to_string(rows);
}

// A number 1..limit typed at the console cursor; an empty answer keeps `current`. A number out
// of range beeps and is asked again; nothing when the user escapes.
std::optional<int> AskDimension(Context& ctx, int digits, int current, int limit) {
  const int column = CursorColumn(ctx), row = CursorRow(ctx);
  for (;;) {
    GotoCell(ctx, column, row);
    const std::optional<std::string> answer = NumberInput(ctx, digits, true);
    if (!answer) return std::nullopt;
    if (answer->empty()) return current;
    const int value = std::stoi(*answer);
    if (value >= 1 && value <= limit) return value;
    Beep(ctx, 300, 100);
  }
}

int CellsCut(const PageBuffer& page, int width, int rows) {
  int cut = 0;
  for (int row = 1; row <= page.Rows(); ++row) {
    const Cell* cells = page.Row(row);
    for (int column = row > rows ? 1 : width + 1; column <= page.Width(); ++column) {
      const Cell c = cells[column - 1];
      if (c.character != 0x20 || (c.attribute & 0xF0) != 0) ++cut;
    }
  }
  return cut;
}

bool MayCut(Context& ctx, int width, int rows) {
  if (!DropsCells(*ctx.page, width, rows)) return true;
  const int cut = CellsCut(*ctx.page, width, rows);
  if (ctx.config.systemBeeps) Beep(ctx, 1000, 100);
  SetTextAttribute(ctx, 0x0F);
  ClearLine(ctx, ctx.state.editRows);
  WritePipe(ctx, "|15Sh|07rinking to " + SizeText(width, rows) + " |15cu|07ts " +
                     std::to_string(cut) + (cut == 1 ? " cell" : " cells") +
                     " that are not blank. Cut? ");
  return AskYesNo(ctx, kAskPlain, kAskHighlight);
}

}  // namespace

void ResizePage(Context& ctx, int width, int rows) {
  ChangingSize(ctx);
  ctx.page->Resize(width, rows);
  KeepCursorOnPage(ctx);
  FollowCursorSideways(ctx);
  SetEditingMouseArea(ctx);
}

void PageSizeCommand(Context& ctx) {
  const PageBuffer& page = *ctx.page;
  const int row = ctx.state.editRows;
  SetTextAttribute(ctx, 0x0F);
  ClearLine(ctx, row);
  WritePipe(ctx, "|15Pa|07ge |15Si|07ze " + SizeText(page.Width(), page.Rows()) +
                     "|08: |15Wi|07dth |08[|151-" + std::to_string(kMaxPageColumns) + "|08] |07");
  const int widthColumn = CursorColumn(ctx);
  const std::optional<int> width = AskDimension(ctx, 4, page.Width(), kMaxPageColumns);
  std::optional<int> rows;
  if (width) {
    GotoCell(ctx, widthColumn + 5, row);
    WritePipe(ctx, "|15Ro|07ws |08[|151-" + std::to_string(kMaxPageRows) + "|08] |07");
    rows = AskDimension(ctx, 5, page.Rows(), kMaxPageRows);
  }
  const bool resize = width && rows && (*width != page.Width() || *rows != page.Rows()) &&
                      MayCut(ctx, *width, *rows);
  if (resize) ResizePage(ctx, *width, *rows);
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  SetCursorShape(ctx, kCursorUnderline);
}

}  // namespace kolbrix
