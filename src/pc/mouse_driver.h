#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>

namespace kolbrix {

// The mouse driver's model: position in driver units (8 per text cell), buttons, limits.
struct MouseDriver {
  bool installed = true;
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;  // bit 0 left, bit 1 right
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  int showCount = -1;  // the driver's pointer counter: shown while >= 0
  // The wheel's steps since the program last asked, as wheel-aware drivers count them:
  // negative away from the person (up), positive towards (down).
  int wheel = 0;

  // Function 0: reset; answers whether a driver is there.
  bool Reset(int screenWidth, int screenHeight) {
    if (!installed) return false;
    minX = 0, maxX = screenWidth - 1, minY = 0, maxY = screenHeight - 1;
    x = screenWidth / 2, y = screenHeight / 2;
    showCount = -1;
    return true;
  }
  int TakeWheel() { return std::exchange(wheel, 0); }
  void MoveTo(int newX, int newY) {
    x = std::clamp(newX, minX, std::max(minX, maxX));
    y = std::clamp(newY, minY, std::max(minY, maxY));
  }
  void SetHorizontalLimits(int low, int high) {
    minX = std::min(low, high), maxX = std::max(low, high);
    MoveTo(x, y);
  }
  void SetVerticalLimits(int low, int high) {
    minY = std::min(low, high), maxY = std::max(low, high);
    MoveTo(x, y);
  }
};

}  // namespace kolbrix
