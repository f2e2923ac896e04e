#pragma once
// The pictures the program carries in itself, compiled from the sources in assets/ at build
// time. Every picture is also reachable by its source name through "assets/picture_data.h".
#include <cstdint>
#include <span>

#include "page/cell.h"

namespace kolbrix {

inline constexpr int kTitlePictureCount = 6;
inline constexpr int kFullScreenCells = 80 * 25;
inline constexpr int kQuickPaletteRows = 7;
inline constexpr int kQuickPaletteCells = 80 * kQuickPaletteRows;

// Title picture n (1..6; any other n gives title 1): 2000 cells, row after row.
std::span<const Cell> TitlePicture(int n);
// Shown when the program ends: 2000 cells.
std::span<const Cell> ClosingPicture();
// The quick palette's window: 80x7 cells.
std::span<const Cell> QuickPaletteImage();

}  // namespace kolbrix
