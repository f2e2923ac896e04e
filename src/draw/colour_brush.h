#pragma once
#include <cstdint>

#include "page/cell.h"

namespace kolbrix {

// What the colour brush changes of the cells it passes; the character never.
enum class ColourParts : uint8_t { kForeground, kBackground, kBoth };

Cell Recolour(Cell cell, ColourParts parts, uint8_t foreground, uint8_t background);

}  // namespace kolbrix
