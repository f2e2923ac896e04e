#pragma once
#include "state/context.h"

namespace kolbrix {

// The thin layer over the mouse driver. Everything does nothing, or answers 0 or false, while
// `mousePresent` is false. Cells are 0-based here.
void MouseInit(Context& ctx);
void ShowPointer(Context& ctx);
void HidePointer(Context& ctx);
int MouseColumn(Context& ctx);
int MouseRow(Context& ctx);
bool LeftDown(Context& ctx);
bool RightDown(Context& ctx);
bool PrimaryDown(Context& ctx);
bool SecondaryDown(Context& ctx);
// Position and buttons from one look at the driver (function 3 answers them together), so
// that a press and a release delivered between two looks are never taken for one another.
struct MouseReading {
  int column = 0, row = 0;  // the mouse cell, 0-based
  bool primaryDown = false;
  // The pointer is in the lower half of its cell (the driver counts 8 units a text cell; a host
  // that knows no finer place than the cell puts it in the upper half).
  bool lowerHalf = false;
};
MouseReading ReadMouse(Context& ctx);
// The presses of the primary button since the last call, and the mouse cell of the last one.
struct PrimaryPresses {
  int count = 0;
  int column = 0, row = 0;
  bool lowerHalf = false;
};
PrimaryPresses TakePrimaryPresses(Context& ctx);
void MoveMouse(Context& ctx, int column, int row);
// After a key, a paste or a drop: the pointer goes to the cursor (the view first following the
// cursor sideways), and a pointer resting on the top or the status row stops scrolling the view
// the key moved, until it is moved again.
void PointerToCursor(Context& ctx);
// The same, into the upper or lower half of the cell.
void MoveMouseToHalf(Context& ctx, int column, int row, bool lower);
void MouseArea(Context& ctx, int column1, int row1, int column2, int row2);
// The wheel's steps since the last call (negative up, positive down).
int TakeWheel(Context& ctx);

// The editing area: columns 1..80 (the window's columns that show the page), rows 0..editRows.
void SetEditingMouseArea(Context& ctx);
// Once a pass of the editing loop, before it reads a key: the cursor goes to the pointer's cell,
// and a pointer on the top row or on the status row scrolls the view a row; on a page wider than
// the window, one resting on the window's first or last column scrolls it a column.
void TrackMouseCursor(Context& ctx);

}  // namespace kolbrix
