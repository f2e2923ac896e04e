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

// How a picture of pixels taller than a screen fills the output: as wide as the largest whole
// multiple of its width that fits (shrunk to the output's width when not even one does), its
// rows as high as the aspect makes them, as many rows as fit, centred. The 4:3 aspect gives the
// picture's pixels the shape they have on a monitor in the 400 lines of the text modes.
struct PictureFit {
  ScreenRect area;    // where the rows shown go
  int rowsShown = 0;  // the picture's pixel rows that fit at once (at most its height)
  friend bool operator==(const PictureFit&, const PictureFit&) = default;
};
PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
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
