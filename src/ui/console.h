#pragma once
#include <cstdint>
#include <string_view>

#include "state/context.h"

namespace kolbrix {

// The text console: writes at the hardware cursor in the current attribute, wrapping at the end
// of a row and scrolling below the last. The window is the whole screen. Positions are 1-based.

void SetTextAttribute(Context& ctx, uint8_t attribute);
// Keeps background bits 4..6 and clears bit 7.
void SetForegroundColour(Context& ctx, int colour);
// Keeps the foreground and bit 7; the colour is taken modulo 8.
void SetBackgroundColour(Context& ctx, int colour);

// CR, LF, BS and BEL act instead of being shown.
void ConsoleWrite(Context& ctx, uint8_t character);
void ConsoleWrite(Context& ctx, std::string_view text);

int CursorColumn(const Context& ctx);
int CursorRow(const Context& ctx);
// Puts the hardware cursor, which is also the console cursor, at a 1-based cell.
void GotoCell(Context& ctx, int column, int row);

void ClearToEndOfLine(Context& ctx);
void ClearScreen(Context& ctx);
// Cursor to column 1 of the row, then clear to the end of the line.
void ClearLine(Context& ctx, int row);

}  // namespace kolbrix
