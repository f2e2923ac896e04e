#include "blocks/block_selection.h"

#include <algorithm>

#include "blocks/block_context.h"
#include "blocks/block_menu.h"
#include "core/page.h"
#include "core/status_line.h"
#include "pc/scan_codes.h"
#include "ui/text_format.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr char kSelectionPrompt[] =
    " |15Mo|07ve the Box over the |15Por|07tion of the |15Sc|07reen you wish to |15Edi|07t and "
    "Press |15Enter ";
constexpr uint8_t kHighlight = 0x7F;  // bright white on light grey

// The lowest row the corner may reach: above the prompt row, unless the block starts on it.
int LowestCornerRow(const Context& ctx, const BlockContext& block) {
  return std::max<int>(block.y1, ctx.state.editRows - 1);
}

// The picture in view with the rectangle highlighted, on every row but the prompt row.
void DrawHighlightedView(Context& ctx, const BlockContext& block) {
  const EditorState& s = ctx.state;
  DrawWindowRows(ctx, s.editRows - 1);
  Cell* screen = ScreenCells(ctx);
  for (int y = block.y1; y <= std::min<int>(block.y2, s.editRows - 1); ++y)
    for (int x = block.x1; x <= block.x2; ++x)
      screen[(y - 1) * s.screenColumns + x - 1].attribute = kHighlight;
}

// The corner's place and the block's size where the status line shows the colour and the
// indicators, so the size is known before the block is taken. The ruler keeps its row.
void ShowSelectionSize(Context& ctx, const BlockContext& block) {
  if (ctx.state.rulerOn) return;
  DrawPositionField(ctx, PageColumnOnScreen(ctx, block.x2), PageRowOnScreen(ctx, block.y2));
  const std::string size = "Block " + IntText(block.w) + "x" + IntText(block.h);
  WriteAt(ctx, 11, ctx.state.StatusRow(), PadRight(size, 17), 15, 0);
}

void MoveCorner(const Context& ctx, BlockContext& block) {
  const int x1 = block.x1, y1 = block.y1, last = LastBlockColumn(ctx);
  int x2 = block.x2, y2 = block.y2;
  switch (block.keyCode) {
    case kTab: x2 = x2 > last - 5 ? last : x2 + 5; break;
    case ExtendedKey(kScanShiftTab): x2 = x2 - 4 <= x1 ? x1 : x2 - 5; break;
    case ExtendedKey(kScanUp): if (y2 > y1) --y2; break;
    case ExtendedKey(kScanDown): if (y2 < ctx.state.editRows - 1) ++y2; break;
    case ExtendedKey(kScanLeft): if (x2 > x1) --x2; break;
    case ExtendedKey(kScanRight): if (x2 < last) ++x2; break;
    default: break;
  }
  block.x2 = uint8_t(x2);
  block.y2 = uint8_t(y2);
}

// The block starts where the button went down, which the cursor may not have followed yet: the
// pointer can move and press within one pass of the editing loop.
void AnchorAtPress(Context& ctx) {
  const PrimaryPresses press = TakePrimaryPresses(ctx);
  if (press.count == 0) return;
  EditorState& s = ctx.state;
  const int column = std::clamp(press.column, 1, LastBlockColumn(ctx));
  s.cursorColumn = uint16_t(PageColumnOnScreen(ctx, column));
  s.cursorRow = uint8_t(std::clamp(press.row, 1, s.editRows - 1));
}

void MarkBlock(Context& ctx, bool buttonHeld) {
  if (buttonHeld) AnchorAtPress(ctx);
  BlockContext block = MakeBlockContext(ctx);
  HideCursor(ctx);
  const bool mouse = ctx.state.mousePresent;
  if (mouse) {
    if (!buttonHeld)
      while (PrimaryDown(ctx)) WaitRetrace(ctx);
    MouseArea(ctx, block.x1, block.y1, LastBlockColumn(ctx), LowestCornerRow(ctx, block));
  }
  for (;;) {
    block.Measure();
    DrawHighlightedView(ctx, block);
    ShowSelectionSize(ctx, block);
    SetTextAttribute(ctx, 0x07);
    GotoCell(ctx, 1, ctx.state.editRows);
    WritePipe(ctx, kSelectionPrompt);
    // The loop polls so that the rectangle can follow the mouse; the retrace paces it at the
    // display rate instead of spinning.
    WaitRetrace(ctx);
    block.keyCode = 0;
    if (KeyWaiting(ctx)) block.keyCode = ReadKeyCode(ctx);
    FlushKeys(ctx);
    if (mouse) {
      const bool down = PrimaryDown(ctx);
      if (down && !buttonHeld) {
        SetEditingMouseArea(ctx);
        block.keyCode = 13;
      }
      // The driver keeps the mouse in the area; the clamp keeps the corner's rule even so.
      block.x2 = uint8_t(std::clamp(MouseColumn(ctx), int(block.x1), LastBlockColumn(ctx)));
      block.y2 = uint8_t(std::clamp(MouseRow(ctx), int(block.y1), LowestCornerRow(ctx, block)));
      if (buttonHeld && !down) {
        buttonHeld = false;
        if (block.x2 != block.x1 || block.y2 != block.y1) {  // dragged, not clicked
          SetEditingMouseArea(ctx);
          block.keyCode = 13;
        }
      }
    }
    if (block.keyCode == kEnter) {
      block.Measure();  // a click may have moved the corner in this pass
      BlockMenu(ctx, block);
      SetEditingMouseArea(ctx);
      return;
    }
    if (block.keyCode == kEscape) {
      ClearPromptRow(ctx);
      WaitRetrace(ctx);
      StatusRefresh(ctx);
      ShowCursor(ctx);
      SetEditingMouseArea(ctx);
      return;
    }
    MoveCorner(ctx, block);
    if (mouse) MoveMouse(ctx, block.x2, block.y2);
  }
}

}  // namespace

void SelectBlock(Context& ctx) { MarkBlock(ctx, false); }

void DragBlock(Context& ctx) { MarkBlock(ctx, true); }

}  // namespace kolbrix
