#include "ui/mouse.h"

#include <algorithm>

#include "state/window_view.h"

namespace kolbrix {

namespace {
// The driver reads the buttons and position when asked; let the host deliver what moved.
MouseDriver& Driver(Context& ctx) {
  ctx.pc.PollInput();
  return ctx.pc.mouse;
}

// Half a cell in driver units: the highest bit below the cell's.
int HalfCell(const Context& ctx) {
  return ctx.mouse.verticalShift > 0 ? 1 << (ctx.mouse.verticalShift - 1) : 0;
}
}  // namespace

void MouseInit(Context& ctx) {
  Vga& vga = ctx.pc.vga;
  ctx.state.mousePresent = ctx.pc.mouse.Reset(vga.columns * 8, vga.rows * 8);
  if (!ctx.state.mousePresent) return;
  switch (vga.biosMode) {
    case 0: case 1: case 2: case 3: case 7:
      ctx.mouse.horizontalShift = 3, ctx.mouse.verticalShift = 3;
      break;
    case 4: case 5: case 0x0D: case 0x13:
      ctx.mouse.horizontalShift = 1, ctx.mouse.verticalShift = 0;
      break;
    default:
      ctx.mouse.horizontalShift = 0, ctx.mouse.verticalShift = 0;
  }
  ctx.mouse.pointerShown = false;
}

void ShowPointer(Context& ctx) {
  if (!ctx.state.mousePresent) return;
  ++ctx.pc.mouse.showCount;
  ctx.mouse.pointerShown = true;
}

void HidePointer(Context& ctx) {
  if (!ctx.state.mousePresent) return;
  --ctx.pc.mouse.showCount;
  ctx.mouse.pointerShown = false;
}

int MouseColumn(Context& ctx) {
  return ctx.state.mousePresent ? Driver(ctx).x >> ctx.mouse.horizontalShift : 0;
}

int MouseRow(Context& ctx) {
  return ctx.state.mousePresent ? Driver(ctx).y >> ctx.mouse.verticalShift : 0;
}

int TakeWheel(Context& ctx) { return ctx.state.mousePresent ? Driver(ctx).TakeWheel() : 0; }

bool LeftDown(Context& ctx) { return ctx.state.mousePresent && (Driver(ctx).buttons & 1); }
bool RightDown(Context& ctx) { return ctx.state.mousePresent && (Driver(ctx).buttons & 2); }

bool PrimaryDown(Context& ctx) {
  return ctx.config.leftHandedMouse ? RightDown(ctx) : LeftDown(ctx);
}

bool SecondaryDown(Context& ctx) {
  return ctx.config.leftHandedMouse ? LeftDown(ctx) : RightDown(ctx);
}

MouseReading ReadMouse(Context& ctx) {
  if (!ctx.state.mousePresent) return {};
  const MouseDriver& driver = Driver(ctx);
  const uint8_t primaryBit = ctx.config.leftHandedMouse ? 2 : 1;
  const int half = HalfCell(ctx);
  return {driver.x >> ctx.mouse.horizontalShift, driver.y >> ctx.mouse.verticalShift,
          (driver.buttons & primaryBit) != 0, half != 0 && (driver.y & half) != 0};
}

PrimaryPresses TakePrimaryPresses(Context& ctx) {
  if (!ctx.state.mousePresent) return {};
  const MouseDriver::Presses p = Driver(ctx).TakePresses(ctx.config.leftHandedMouse ? 1 : 0);
  const int half = HalfCell(ctx);
  return {p.count, p.x >> ctx.mouse.horizontalShift, p.y >> ctx.mouse.verticalShift,
          half != 0 && (p.y & half) != 0};
}

void MoveMouse(Context& ctx, int column, int row) {
  if (!ctx.state.mousePresent) return;
  ctx.pc.mouse.MoveTo(column << ctx.mouse.horizontalShift, row << ctx.mouse.verticalShift);
}

void MoveMouseToHalf(Context& ctx, int column, int row, bool lower) {
  if (!ctx.state.mousePresent) return;
  ctx.pc.mouse.MoveTo(column << ctx.mouse.horizontalShift,
                      (row << ctx.mouse.verticalShift) + (lower ? HalfCell(ctx) : 0));
}

void MouseArea(Context& ctx, int column1, int row1, int column2, int row2) {
  if (!ctx.state.mousePresent) return;
  ctx.pc.mouse.SetHorizontalLimits(column1 << ctx.mouse.horizontalShift,
                                   column2 << ctx.mouse.horizontalShift);
  ctx.pc.mouse.SetVerticalLimits(row1 << ctx.mouse.verticalShift, row2 << ctx.mouse.verticalShift);
}

namespace {

// Columns 1..80, as the cursor takes the screen column of the mouse cell: the page's shown
// columns when they are fewer, the window's when a wide page has more in the 132-column modes.
int LastEditingColumn(const Context& ctx) {
  return ctx.page->Width() > WindowColumns(ctx) ? WindowColumns(ctx)
                                                : std::max(1, ShownColumns(ctx));
}

// A page wider than the window scrolls a column a pass while the person's pointer rests on the
// screen's first or last column of the window, as long as the person uses it (as at the top and
// the bottom: from the move that brought it there, or while a button is held).
void ScrollAtTheSides(Context& ctx) {
  const MouseDriver& driver = ctx.pc.mouse;
  EditorState& s = ctx.state;
  if (ctx.page->Width() <= WindowColumns(ctx) || !driver.pointerResting) return;
  if (!driver.pointerPushes && driver.buttons == 0) return;
  const int column = driver.pointerX >> ctx.mouse.horizontalShift;
  if (column <= 0 && s.leftColumn > 1) --s.leftColumn;
  if (column >= WindowColumns(ctx) - 1 && s.leftColumn < RightmostLeftColumn(ctx)) ++s.leftColumn;
}

}  // namespace

void SetEditingMouseArea(Context& ctx) {
  MouseArea(ctx, 1, 0, LastEditingColumn(ctx), ctx.state.editRows);
}

void PointerToCursor(Context& ctx) {
  if (!ctx.state.mousePresent) return;
  FollowCursorSideways(ctx);
  MoveMouse(ctx, CursorScreenColumn(ctx), ctx.state.cursorRow);
  ctx.pc.mouse.KeyMovedPointer();
}

void TrackMouseCursor(Context& ctx) {
  if (!ctx.state.mousePresent) return;
  EditorState& s = ctx.state;
  const int r = s.editRows;
  // The page's size or the window may have changed since the area was set (an undo, a paste).
  if (ctx.pc.mouse.maxX != LastEditingColumn(ctx) << ctx.mouse.horizontalShift)
    SetEditingMouseArea(ctx);
  ScrollAtTheSides(ctx);
  const int column = MouseColumn(ctx);
  s.cursorColumn = uint16_t(PageColumnOf(ctx, column));
  s.cursorRow = uint8_t(MouseRow(ctx));
  if (s.cursorRow == 0) {
    if (s.topRow > 1) {
      --s.topRow;
      s.cursorRow = 1;
      MoveMouse(ctx, column, 1);
    } else {
      s.cursorRow = 1;
    }
  }
  if (s.cursorRow == r) {
    if (r + s.topRow - 1 < ctx.page->MarginRow()) {
      ++s.topRow;
      s.cursorRow = uint8_t(r - 1);
      MoveMouse(ctx, column, r - 1);
    } else {
      s.cursorRow = uint8_t(r - 1);
    }
  }
  // Below a page shorter than the window the cursor stays on its last row.
  if (s.CursorPageRow() > ctx.page->Rows()) s.cursorRow = uint8_t(ctx.page->Rows() - s.topRow + 1);
}

}  // namespace kolbrix
