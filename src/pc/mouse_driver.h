#pragma once
#include <algorithm>
#include <array>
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
  // Where the person's pointer rests, for hosts that know it as a place (a window, a terminal
  // while a button is held) rather than as movements. A mouse held against the top or bottom
  // row of the area keeps moving the driver there, whatever the program did with it since; a
  // pointer resting there sends nothing, so the driver goes back to that edge at every retrace.
  // It pushes only while the person is using it: from the move that brought it there, or while
  // a button is held, until the program follows a key with the pointer.
  bool pointerResting = false;
  bool pointerPushes = false;
  int pointerX = 0, pointerY = 0;
  static constexpr int kCellUnits = 8;  // a text cell

  // Function 0: reset; answers whether a driver is there.
  bool Reset(int screenWidth, int screenHeight) {
    if (!installed) return false;
    minX = 0, maxX = screenWidth - 1, minY = 0, maxY = screenHeight - 1;
    x = screenWidth / 2, y = screenHeight / 2;
    showCount = -1;
    return true;
  }
  // Function 5: the presses of a button since the program last asked, and where the last one
  // was. A host may bring a press and its release between two looks at `buttons`; the count
  // keeps the click.
  struct Presses {
    int count = 0;
    int x = 0, y = 0;
  };
  std::array<Presses, 2> presses{};

  // The person's pointer is at (pointX, pointY), and rests there until it moves or leaves. A
  // report of the place it already had (a window entered again, a press) is not a move.
  void PointerAt(int pointX, int pointY) {
    if (!pointerResting || pointX != pointerX || pointY != pointerY) pointerPushes = true;
    pointerResting = true, pointerX = pointX, pointerY = pointY;
    MoveTo(pointX, pointY);
  }
  // The host no longer knows where the pointer is (it left the window, the buttons are up).
  void PointerLeft() { pointerResting = false; }
  // The program put the pointer where a key took the cursor: the pointer resting at an edge
  // no longer scrolls the view away from there until it moves or a button is held.
  void KeyMovedPointer() { pointerPushes = false; }
  // At every retrace: a pointer resting on the top or bottom row of the area pushes on.
  void Retrace() {
    if (!pointerResting || !(pointerPushes || buttons != 0)) return;
    if (pointerY < minY + kCellUnits) MoveTo(x, minY);
    if (pointerY >= maxY) MoveTo(x, maxY);
  }
  int TakeWheel() { return std::exchange(wheel, 0); }
  Presses TakePresses(int button) { return std::exchange(presses[std::size_t(button)], {}); }
  // Called by the PC after the host had its say, with the buttons as they were before.
  void NotePresses(uint8_t before) {
    for (int button = 0; button < 2; ++button) {
      const uint8_t bit = uint8_t(1 << button);
      if ((before & bit) || !(buttons & bit)) continue;
      Presses& p = presses[std::size_t(button)];
      ++p.count, p.x = x, p.y = y;
    }
  }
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
