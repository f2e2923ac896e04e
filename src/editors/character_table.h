#pragma once
#include <array>
#include <cstdint>

namespace kolbrix {

// The font editor's table of the 224 characters that can be edited, 14 columns by 16 rows,
// positions 1..224 row by row. Position 54 (0xDB, the full block the editor draws with) is shown
// but never selected.
inline constexpr int kTableColumns = 14;
inline constexpr int kTablePositions = 224;
inline constexpr int kUnselectablePosition = 54;

uint8_t TableCharacter(int position);

enum class TableMove { kUp, kDown, kLeft, kRight };
// The position a move in the table lands on; a move off the table stays, and a move onto
// position 54 goes one step further the same way.
int MoveInTable(int position, TableMove move);

}  // namespace kolbrix
