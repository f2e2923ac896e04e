#pragma once

namespace kolbrix {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// How the display's pixels fill the window.
enum class Aspect {
  kSquarePixels,  // each VGA pixel an integer number of window pixels wide and high
  kMonitor43,     // stretched to the 4:3 of the monitor the VGA drove
};

// The part of an output of the given size the display is drawn into, centred: the largest
// integer multiple of the display width that fits (and of its height, for square pixels); when
// not even one fits, shrunk to fit.
ScreenRect FitDisplay(int outputWidth, int outputHeight, int displayWidth, int displayHeight,
                      Aspect aspect);

// The mouse driver position (8 units per cell, the units between cell edges spread over the
// cell's pixels) of an output pixel.
struct DriverPoint {
  int x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};
DriverPoint PixelToDriver(int outputX, int outputY, const ScreenRect& area, int displayWidth,
                          int displayHeight, int cellWidth, int cellHeight);

}  // namespace kolbrix
