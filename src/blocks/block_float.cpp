#include "blocks/block_float.h"

#include <algorithm>

#include "blocks/flips.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/status_line.h"
#include "pc/scan_codes.h"
#include "state/window_view.h"
#include "ui/clicks.h"
#include "text/upper_case.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

// X and Y flip the cells as they are; W and V flip them too and turn each glyph to its mirror
// image (left to right with X and W, top to bottom with Y and V).
constexpr char kCopyPrompt[] =
    "|15Cop|07ying |15Comm|07ands: |08[|15X/Y|08]|07Flip |08[|15W/V|08]|07Mirror glyphs "
    "|08[|15S|08]|07Stamp |08[|15E|08]|07Page |08[|15ENTER|08]|07Place";
constexpr char kMovePrompt[] =
    "|15Mov|07ing |15Comm|07ands: |08[|15X/Y|08]|07Flip |08[|15W/V|08]|07Mirror glyphs "
    "|08[|15S|08]|07Stamp |08[|15E|08]|07Page |08[|15ENTER|08]|07Place";

enum class Carry { kCopy, kMove };

// The block's position in the status line's position field, in its format.
void ShowBlockPosition(Context& ctx, const BlockContext& block) {
  DrawPositionField(ctx, PageColumnOnScreen(ctx, block.X), PageRowOnScreen(ctx, block.Y));
}

// The view's lowest top row while a block floats: the block's last row reaches the picture's
// last row, one row above the margin (row 400 of the default page).
int LowestFloatTopRow(const Context& ctx) { return ctx.page->MarginRow() - ctx.state.editRows; }

void MoveFloating(Context& ctx, BlockContext& block, uint8_t scan) {
  EditorState& s = ctx.state;
  const int r = s.editRows;
  switch (scan) {
    case kScanUp:
      if (block.Y > 1) {
        --block.Y;
      } else if (s.topRow > 1) {
        --s.topRow;
      }
      break;
    case kScanDown:
      if (block.Y + block.h - 1 < r - 1) {
        ++block.Y;
      } else if (s.topRow < LowestFloatTopRow(ctx)) {
        ++s.topRow;
      }
      break;
    // On a page wider than the window the view moves sideways at its edges, as it does at the
    // top and the bottom.
    case kScanLeft:
      if (block.X > 1) {
        --block.X;
      } else if (s.leftColumn > 1) {
        --s.leftColumn;
      }
      break;
    case kScanRight:
      if (block.X + block.w - 1 < LastBlockColumn(ctx)) {
        ++block.X;
      } else if (s.leftColumn < RightmostLeftColumn(ctx)) {
        ++s.leftColumn;
      }
      break;
    default: break;
  }
}

void Place(Context& ctx, BlockContext& block) {
  PlaceBlock(ctx, block, block.X, block.Y);
  ClearPromptRow(ctx);
  ctx.state.cursorColumn = uint16_t(PageColumnOnScreen(ctx, block.X));
  ctx.state.cursorRow = block.Y;
  StatusRefresh(ctx);
  DrawWindow(ctx);
  ShowCursor(ctx);
}

void Cancel(Context& ctx, BlockContext& block, Carry carry) {
  ctx.state.topRow = block.savedTopRow;
  ctx.state.leftColumn = block.savedLeftColumn;
  if (carry == Carry::kCopy) {
    ClearPromptRow(ctx);
    DrawWindow(ctx);
    StatusRefresh(ctx);
    ShowCursor(ctx);
    return;
  }
  // What was lifted goes back where it came from, as it is now: flipped, and into the page
  // that is current now.
  WriteBlockBack(ctx, block);
  ClearPromptRow(ctx);
  ShowCursor(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
}

// A drag of the floating block: the block moves as far as the pointer moved since the press,
// so the cell it was taken by stays under the pointer.
struct Drag {
  bool held = false;
  int column = 0, row = 0;  // the pointer at the press, 1-based
  int X = 0, Y = 0;         // the block then
};

// The block where the drag takes it, kept within the keys' limits: the window's columns (1..80
// on the default page) and the rows above the prompt row. Held against the top row of the
// screen, or on the prompt row or below, a block that can go no further scrolls the view a row
// a pass, as Up and Down do there, within the same ends; against the first or last column of a
// page wider than the window, a column a pass. Answers whether anything moved.
bool DragTo(Context& ctx, BlockContext& block, const Drag& drag, int column, int row) {
  EditorState& s = ctx.state;
  const int r = s.editRows;
  const int lowestY = std::max(1, r - block.h);
  const int lastX = std::max(1, LastBlockColumn(ctx) + 1 - block.w);
  const uint8_t X = uint8_t(std::clamp(drag.X + column - drag.column, 1, lastX));
  const uint8_t Y = uint8_t(std::clamp(drag.Y + row - drag.row, 1, lowestY));
  const uint16_t topRow = s.topRow, leftColumn = s.leftColumn;
  if (row <= 1 && Y == 1 && s.topRow > 1) --s.topRow;
  if (row >= r && Y == lowestY && s.topRow < LowestFloatTopRow(ctx)) ++s.topRow;
  if (WindowColumns(ctx) < ctx.page->Width()) {
    if (column <= 1 && X == 1 && s.leftColumn > 1) --s.leftColumn;
    if (column >= WindowColumns(ctx) && X == lastX && s.leftColumn < RightmostLeftColumn(ctx))
      ++s.leftColumn;
  }
  const bool moved =
      X != block.X || Y != block.Y || topRow != s.topRow || leftColumn != s.leftColumn;
  block.X = X, block.Y = Y;
  return moved;
}

enum class Pointer { kKey, kMoved, kReleased };

// Waits for a key while the primary button is up; a press takes hold of the block, which then
// follows the pointer until the button comes up.
Pointer FollowPointer(Context& ctx, BlockContext& block, Clicks& clicks, Drag& drag) {
  if (!ctx.state.mousePresent) return Pointer::kKey;
  for (;;) {
    if (drag.held) {
      const MouseReading mouse = ReadMouse(ctx);
      if (!mouse.primaryDown) return Pointer::kReleased;
      if (DragTo(ctx, block, drag, mouse.column + 1, mouse.row + 1)) return Pointer::kMoved;
    } else if (KeyWaiting(ctx)) {
      return Pointer::kKey;
    } else if (const auto click = clicks.Take()) {
      drag = Drag{true, click->column, click->row, block.X, block.Y};
      continue;
    }
    WaitRetrace(ctx);
  }
}

void FloatLoop(Context& ctx, BlockContext& block, Carry carry, const char* prompt) {
  Clicks clicks(ctx);
  Drag drag;
  for (;;) {
    WaitRetrace(ctx);
    DrawWindowAbovePrompt(ctx);
    DrawBlockOnScreen(ctx, block, block.X, block.Y);
    ShowBlockPosition(ctx, block);
    const Pointer pointer = FollowPointer(ctx, block, clicks, drag);
    if (pointer == Pointer::kMoved) continue;
    if (pointer == Pointer::kReleased) return Place(ctx, block);
    uint8_t character, scan;
    ReadKeyPair(ctx, character, scan);
    FlushKeys(ctx);
    block.keyCode = character != 0 ? KeyCode(character) : ExtendedKey(scan);
    MoveFloating(ctx, block, scan);
    switch (UpperCase(character)) {
      case kEnter: return Place(ctx, block);
      case kEscape: return Cancel(ctx, block, carry);
      case 'S': PlaceBlock(ctx, block, block.X, block.Y); break;
      case 'E':
        SwitchPage(ctx);
        DrawPageField(ctx);  // the block now floats over the page switched to
        // The page prompt's field shows the cursor; the block floats on without it.
        HideCursor(ctx);
        WritePrompt(ctx, prompt);
        break;
      case 'X': FlipHorizontal(block); break;
      case 'W': MirrorHorizontal(block); break;
      case 'Y': FlipVertical(block); break;
      case 'V': MirrorVertical(block); break;
      default: break;
    }
  }
}

void StartFloating(Context& ctx, BlockContext& block, const char* prompt) {
  block.savedTopRow = ctx.state.topRow;
  block.savedLeftColumn = ctx.state.leftColumn;
  WritePrompt(ctx, prompt);
  LoadBlock(ctx, block);
  block.X = block.x1;
  block.Y = block.y1;
}

}  // namespace

void CopyBlock(Context& ctx, BlockContext& block) {
  StartFloating(ctx, block, kCopyPrompt);
  FloatLoop(ctx, block, Carry::kCopy, kCopyPrompt);
}

void MoveBlock(Context& ctx, BlockContext& block) {
  StartFloating(ctx, block, kMovePrompt);
  FillRectangle(ctx, block, kBlankCell);
  FloatLoop(ctx, block, Carry::kMove, kMovePrompt);
}

}  // namespace kolbrix
