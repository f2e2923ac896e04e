#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "page/cell.h"
#include "state/context.h"
#include "ui/key_code.h"

namespace kolbrix {

// Room for the largest block: the window's 132 columns (a wide page in the 132-column modes) by
// the 48 rows above the prompt in 80x50, and a spare.
inline constexpr int kBlockBufferRows = 50;
inline constexpr int kBlockBufferColumns = 132;

// A block's cells, 1-based; rows and columns beyond the block's size are not used.
struct BlockBuffer {
  BlockBuffer() { cells.fill(Cell{0, 0}); }

  Cell& At(int column, int row) {
    return cells[std::size_t(row - 1) * kBlockBufferColumns + std::size_t(column - 1)];
  }
  const Cell& At(int column, int row) const {
    return cells[std::size_t(row - 1) * kBlockBufferColumns + std::size_t(column - 1)];
  }
  Cell* Row(int row) { return &At(1, row); }

  std::array<Cell, kBlockBufferRows * kBlockBufferColumns> cells;
};

// The state of block mode, created when it starts and dropped when it ends. Positions are
// 1-based screen cells of the view (page column leftColumn + x - 1); the block always lies
// within the window's columns.
struct BlockContext {
  uint8_t x1 = 1, y1 = 1;  // anchor: the cursor when block mode started
  uint8_t x2 = 1, y2 = 1;  // corner, never left of or above the anchor
  uint8_t w = 1, h = 1;
  uint8_t X = 1, Y = 1;  // top-left cell of the block while Copy or Move carries it
  uint16_t savedTopRow = 1;
  uint16_t savedLeftColumn = 1;
  KeyCode keyCode = 0;
  // Replace
  uint8_t foregroundSought = 0, backgroundSought = 0;
  uint8_t currentForeground = 0, currentBackground = 0;
  uint8_t characterSought = 0, replacementCharacter = 0;
  BlockBuffer buffer;
  BlockBuffer flipBuffer;

  void Measure() {
    w = uint8_t(x2 - x1 + 1);
    h = uint8_t(y2 - y1 + 1);
  }
};

// Anchor, corner and block position at the cursor; both grids zero.
BlockContext MakeBlockContext(const Context& ctx);

// The page row shown on screen row y.
int PageRowOnScreen(const Context& ctx, int y);
// The page column shown on screen column x.
int PageColumnOnScreen(const Context& ctx, int x);
// The last screen column a block may take: the window's last column that shows the page.
int LastBlockColumn(const Context& ctx);
// BlockBuffer rows 1..h, cells 1..w from the marked rectangle of the page.
void LoadBlock(Context& ctx, BlockContext& block);
// The BlockBuffer into the page with its top-left cell at screen cell (X, Y) of the view.
void PlaceBlock(Context& ctx, const BlockContext& block, int X, int Y);
// PlaceBlock at the anchor.
void WriteBlockBack(Context& ctx, const BlockContext& block);
// Every page cell of the marked rectangle becomes this cell.
void FillRectangle(Context& ctx, const BlockContext& block, Cell cell);
// The BlockBuffer straight into screen memory with its top-left cell at (X, Y).
void DrawBlockOnScreen(Context& ctx, const BlockContext& block, int X, int Y);
// The view of the page on screen rows 1..R - 1; the prompt row keeps what it shows.
void DrawWindowAbovePrompt(Context& ctx);

// Row R carries the prompts and menus of block mode.
void ClearPromptRow(Context& ctx);
// Clears the prompt row and writes a prompt from its first column.
void WritePrompt(Context& ctx, std::string_view text);
void HideCursor(Context& ctx);
// The cursor shape of the current video mode.
void ShowCursor(Context& ctx);

}  // namespace kolbrix
