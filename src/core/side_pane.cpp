#include <algorithm>
#include <memory>

#include "core/movement.h"
#include "core/page_files.h"
#include "core/pages.h"
#include "state/window_view.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

// A page wider than 80 columns has the whole screen row in the 132-column modes.
bool PaneShown(const Context& ctx) {
  return ctx.state.videoMode >= 3 && WindowColumns(ctx) == kPageColumns;
}

// The pane's first column and row at their highest for page 2 as its file holds it.
int LastPaneColumn(const PageBuffer& pane) { return std::max(1, pane.Width() - kSidePaneWidth + 1); }
int LastPaneRow(const PageBuffer& pane, int rows) { return std::max(1, pane.Rows() + 1 - rows); }

}  // namespace

void DrawSidePane(Context& ctx) {
  EditorState& s = ctx.state;
  if (!PaneShown(ctx)) return;
  auto file = std::make_unique<PageBuffer>();
  ReadPageRecords(ctx, PageFileName(2), *file);
  // Kept inside the page file's rows and columns whatever the state says.
  const int column = std::clamp<int>(s.sidePaneColumn, 1, LastPaneColumn(*file));
  const int firstRow = std::clamp<int>(s.sidePaneRow, 1, LastPaneRow(*file, s.editRows));
  const int cells = std::min(kSidePaneWidth, file->Width() - column + 1);
  Cell* screen = ScreenCells(ctx);
  for (int i = 1; i <= s.editRows && firstRow + i - 1 <= file->Rows(); ++i) {
    Cell* line = screen + (i - 1) * s.screenColumns + 81;
    MoveBytes(file->Row(firstRow + i - 1) + (column - 1), line, std::size_t(cells) * 2);
    std::fill(line + cells, line + kSidePaneWidth, kBlankCell);
  }
}

bool SidePaneKeys(const Context& ctx) { return PaneShown(ctx) && ScrollOn(ctx); }

void ScrollSidePane(Context& ctx, int columns, int rows) {
  EditorState& s = ctx.state;
  if (columns < 0 && s.sidePaneColumn > 1) --s.sidePaneColumn;
  if (columns > 0) {
    auto file = std::make_unique<PageBuffer>();
    const int last = TryReadPageRecords(ctx, PageFileName(2), *file) ? LastPaneColumn(*file)
                                                                      : kSidePaneLastColumn;
    if (s.sidePaneColumn < last) ++s.sidePaneColumn;
  }
  if (rows < 0 && s.sidePaneRow > 1) --s.sidePaneRow;
  if (rows > 0) {
    auto file = std::make_unique<PageBuffer>();
    const int last = TryReadPageRecords(ctx, PageFileName(2), *file) ? LastPaneRow(*file, s.editRows)
                                                                      : kPageFileRows - s.editRows;
    if (s.sidePaneRow < last) ++s.sidePaneRow;
  }
  DrawSidePane(ctx);
}

void ArrowLeft(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, -1, 0) : MoveLeft(ctx); }
void ArrowRight(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 1, 0) : MoveRight(ctx); }
void ArrowUp(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, -1) : MoveUp(ctx); }
void ArrowDown(Context& ctx) { SidePaneKeys(ctx) ? ScrollSidePane(ctx, 0, 1) : MoveDown(ctx); }

}  // namespace kolbrix
