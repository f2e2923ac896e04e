#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/context.h"

namespace kolbrix {

// Direct cell writes: no cursor movement, no control characters, no clipping (a text longer than
// the rest of the row goes on into the next). Column and row are 1-based; rowLength is the
// column count of the current video mode.
void WriteAt(Context& ctx, int column, int row, std::string_view text, int foreground,
             int background, int rowLength);
// The same, with the row length of the current video mode.
void WriteAt(Context& ctx, int column, int row, std::string_view text, int foreground,
             int background);

// Screen memory as cells, from the start of the text segment.
Cell* ScreenCells(Context& ctx);
// Stores one cell word (character low, attribute high) into count cells.
void FillCells(Cell* destination, std::size_t count, uint16_t cellWord);
// Copies bytes correctly for overlapping ranges in either direction.
void MoveBytes(const void* source, void* destination, std::size_t count);
// Copies 16-bit words forwards; correct for overlap only when the destination lies below.
void CopyWords(const void* source, void* destination, std::size_t count);

// Cursor shapes the program uses.
inline constexpr uint16_t kCursorHidden = 0x2000;
inline constexpr uint16_t kCursorUnderline = 0x0607;
inline constexpr uint16_t kCursorBlock = 0x0010;
void SetCursorShape(Context& ctx, uint16_t shape);

void WaitRetrace(Context& ctx);
void Beep(Context& ctx, int frequency, int milliseconds);
// 8-pixel-wide cells in a 640-pixel text mode, by the VGA register sequence.
void SelectNarrowCells(Context& ctx);

}  // namespace kolbrix
