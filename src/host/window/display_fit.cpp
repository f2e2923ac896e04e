#include "host/window/display_fit.h"

#include <algorithm>
#include <cstdint>

namespace kolbrix {

namespace {

ScreenRect Centred(int outputWidth, int outputHeight, int w, int h) {
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// The largest w x h of the given proportion that fits the output.
ScreenRect Shrunk(int outputWidth, int outputHeight, int ratioW, int ratioH) {
  int w = outputWidth, h = int(int64_t(outputWidth) * ratioH / ratioW);
  if (h > outputHeight) h = outputHeight, w = int(int64_t(outputHeight) * ratioW / ratioH);
  return Centred(outputWidth, outputHeight, std::max(w, 1), std::max(h, 1));
}

}  // namespace

ScreenRect FitDisplay(int outputWidth, int outputHeight, int displayWidth, int displayHeight,
                      Aspect aspect) {
  if (outputWidth <= 0 || outputHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) return {};
  if (aspect == Aspect::kSquarePixels) {
    const int scale = std::min(outputWidth / displayWidth, outputHeight / displayHeight);
    if (scale < 1) return Shrunk(outputWidth, outputHeight, displayWidth, displayHeight);
    return Centred(outputWidth, outputHeight, displayWidth * scale, displayHeight * scale);
  }
  // Whole multiples of the width keep the columns even; the lines stretch to 4:3.
  int scale = outputWidth / displayWidth;
  while (scale > 0 && displayWidth * scale * 3 / 4 > outputHeight) --scale;
  if (scale < 1) return Shrunk(outputWidth, outputHeight, 4, 3);
  return Centred(outputWidth, outputHeight, displayWidth * scale, displayWidth * scale * 3 / 4);
}

PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                      Aspect aspect) {
  if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  constexpr int kTextLines = 400;
  const int scale = outputWidth / pictureWidth;
  const int width = scale >= 1 ? pictureWidth * scale : outputWidth;
  // A picture row is width / pictureWidth output rows high, times the monitor's stretch.
  const int64_t rowNum = aspect == Aspect::kMonitor43 ? int64_t(width) * 3 : width;
  const int64_t rowDen = aspect == Aspect::kMonitor43 ? int64_t(4) * kTextLines : pictureWidth;
  const int rows = int(std::clamp<int64_t>(outputHeight * rowDen / rowNum, 1, pictureHeight));
  const int height = int(std::min<int64_t>(outputHeight, (rows * rowNum + rowDen / 2) / rowDen));
  return {Centred(outputWidth, outputHeight, width, std::max(height, 1)), rows};
}

DriverPoint PixelToDriver(int outputX, int outputY, const ScreenRect& area, int displayWidth,
                          int displayHeight, int cellWidth, int cellHeight) {
  if (area.w <= 0 || area.h <= 0 || cellWidth <= 0 || cellHeight <= 0) return {};
  const int x =
      std::clamp(int(int64_t(outputX - area.x) * displayWidth / area.w), 0, displayWidth - 1);
  const int y =
      std::clamp(int(int64_t(outputY - area.y) * displayHeight / area.h), 0, displayHeight - 1);
  return {x / cellWidth * 8 + x % cellWidth * 8 / cellWidth,
          y / cellHeight * 8 + y % cellHeight * 8 / cellHeight};
}

}  // namespace kolbrix
