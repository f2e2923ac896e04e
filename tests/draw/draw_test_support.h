#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "draw/cell_grid.h"
#include "draw/half_blocks.h"
#include "draw/point.h"
#include "page/cell.h"

namespace kolbrix {

// A grid of its own, filled with one cell.
struct TestCanvas {
  int width, height;
  std::vector<Cell> cells;

  TestCanvas(int width, int height, Cell fill = kBlankCell)
      : width(width), height(height), cells(std::size_t(width * height), fill) {}
  CellGrid Grid() { return CellGrid(cells.data(), width, height); }
  Cell& At(int column, int row) { return cells[std::size_t((row - 1) * width + column - 1)]; }

  // Each row's characters, with `key` naming the few that matter ('.' for a space).
  std::vector<std::string> Characters() {
    std::vector<std::string> rows;
    for (int r = 1; r <= height; ++r) {
      std::string row;
      for (int c = 1; c <= width; ++c) row += Key(At(c, r).character);
      rows.push_back(row);
    }
    return rows;
  }
  // Each pixel row's colours as hexadecimal digits.
  std::vector<std::string> Pixels(bool blink = false) {
    std::vector<std::string> rows(std::size_t(2 * height));
    for (int r = 1; r <= height; ++r)
      for (int c = 1; c <= width; ++c) {
        const PixelPair pair = ReadPixels(At(c, r), blink);
        rows[std::size_t(2 * r - 2)] += "0123456789ABCDEF"[pair.upper];
        rows[std::size_t(2 * r - 1)] += "0123456789ABCDEF"[pair.lower];
      }
    return rows;
  }

  static char Key(uint8_t character) {
    switch (character) {
      case ' ': return '.';
      case 0xB0: return '1';
      case 0xB1: return '2';
      case 0xB2: return '3';
      case 0xDB: return '#';
      default: return character < 0x80 ? char(character) : '?';
    }
  }
};

// The points as '#' on a field of '.' of width x height, top row first; '!' where a point
// comes twice, so a list with repeats shows it.
inline std::vector<std::string> PointPicture(const std::vector<Point>& points, int width, int height) {
  std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
  for (const Point p : points) {
    char& at = rows.at(std::size_t(p.y - 1)).at(std::size_t(p.x - 1));
    at = at == '.' ? '#' : '!';
  }
  return rows;
}

inline std::vector<Point> Sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end());
  return points;
}

}  // namespace kolbrix
