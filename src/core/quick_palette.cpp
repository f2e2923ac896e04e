#include "core/quick_palette.h"

#include <charconv>
#include <optional>

#include "assets/builtin_pictures.h"
#include "core/char_sets.h"
#include "core/page.h"
#include "core/status_line.h"
#include "pc/scan_codes.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/greyscale.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr int kSwatchColumn = 9;  // colour i's swatch and markers at column 9 + 2i

int Rows(const Context& ctx) { return ctx.state.editRows; }

// Image rows 0..count-1 onto the screen rows that end at row R.
void PutImageRows(Context& ctx, int count) {
  const auto image = QuickPaletteImage();
  const int r = Rows(ctx);
  Cell* screen = ScreenCells(ctx);
  for (int j = 0; j < count; ++j) {
    const int row = r - count + 1 + j;
    MoveBytes(&image[std::size_t(j * 80)], screen + (row - 1) * ctx.state.screenColumns, 160);
  }
}

// During the slides the markers ride along with their image rows once those are in view.
void PutSlidingMarkers(Context& ctx, int k) {
  const EditorState& s = ctx.state;
  const int r = Rows(ctx);
  if (k > 3) WriteAt(ctx, kSwatchColumn + 2 * s.foreground, r - 5 + 7 - k, "\x1F", 15, 0);
  if (k > 5) WriteAt(ctx, kSwatchColumn + 2 * s.background, r - 3 + 7 - k, "\x1E", 15, 0);
}

void DrawMarkerRow(Context& ctx, int row, int colour, char marker) {
  std::string text(32, ' ');
  text[std::size_t(2 * colour)] = marker;
  WriteAt(ctx, kSwatchColumn, row, text, 15, 0);
}

void DrawForegroundMarker(Context& ctx) {
  DrawMarkerRow(ctx, Rows(ctx) - 5, ctx.state.foreground, '\x1F');
}

void DrawBackgroundMarker(Context& ctx) {
  DrawMarkerRow(ctx, Rows(ctx) - 3, ctx.state.background, '\x1E');
}

void DrawSetGrid(Context& ctx) {
  static constexpr int kColumns[3] = {68, 46, 57};  // for n mod 3 = 0, 1, 2
  const int r = Rows(ctx);
  for (int n = 1; n <= kCharSetCount; ++n) {
    const CharSet& set = kCharSets[std::size_t(n - 1)];
    const std::string text(set.begin(), set.end());
    WriteAt(ctx, kColumns[n % 3], r - 5 + (n - 1) / 3, text, n == ctx.state.charSet ? 3 : 8, 0);
  }
}

void WaitPrimaryReleased(Context& ctx) {
  while (PrimaryDown(ctx)) WaitRetrace(ctx);
}

void WaitSecondaryReleased(Context& ctx) {
  while (SecondaryDown(ctx)) WaitRetrace(ctx);
}

// The set under a 0-based mouse cell of the grid, if the cell shows one.
std::optional<int> SetUnderPointer(const Context& ctx, int mx, int my) {
  int gridColumn;
  if (mx >= 45 && mx <= 54) {
    gridColumn = 1;
  } else if (mx >= 56 && mx <= 65) {
    gridColumn = 2;
  } else if (mx >= 67 && mx <= 76) {
    gridColumn = 3;
  } else {
    return std::nullopt;
  }
  const int gridRow = my - (Rows(ctx) - 6) + 1;
  if (gridRow < 1 || gridRow > 5) return std::nullopt;
  return 3 * (gridRow - 1) + gridColumn;
}

// The colour whose swatch is under a 0-based mouse column, if any.
std::optional<int> SwatchUnderPointer(int mx) {
  if (mx < 8 || mx > 38 || (mx - 8) % 2 != 0) return std::nullopt;
  return (mx - 8) / 2;
}

void PrimaryClick(Context& ctx, int mx, int my) {
  EditorState& s = ctx.state;
  if (mx >= 45 && mx <= 76) {
    if (const auto set = SetUnderPointer(ctx, mx, my)) s.charSet = uint8_t(*set);
    HidePointer(ctx);
    MoveMouse(ctx, 0, 0);
    DrawSetGrid(ctx);
    MoveMouse(ctx, mx, my);
    ShowPointer(ctx);
    DrawStatusLine(ctx);
    WaitPrimaryReleased(ctx);
  } else if (mx >= 8 && mx <= 38 && my == Rows(ctx) - 5) {
    if (const auto colour = SwatchUnderPointer(mx)) s.foreground = uint8_t(*colour);
    DrawForegroundMarker(ctx);
    DrawStatusLine(ctx);
    WaitPrimaryReleased(ctx);
  }
}

void SecondaryClick(Context& ctx, int mx, int my) {
  if (!(mx >= 8 && mx <= 38 && my == Rows(ctx) - 5)) return;
  if (const auto colour = SwatchUnderPointer(mx)) ctx.state.background = uint8_t(*colour);
  DrawBackgroundMarker(ctx);
  DrawStatusLine(ctx);
  WaitSecondaryReleased(ctx);
}

uint8_t Wrap15(int value) { return uint8_t((value + 16) % 16); }

void QuickPaletteKey(Context& ctx, KeyCode code) {
  EditorState& s = ctx.state;
  if (code >= ExtendedKey(kScanAltF1) && code <= ExtendedKey(kScanAltF10)) {
    s.charSet = uint8_t(code - ExtendedKey(kScanAltF1) + 1);
    return DrawSetGrid(ctx);
  }
  if (code >= ExtendedKey(kScanCtrlF1) && code <= ExtendedKey(kScanCtrlF5)) {
    s.charSet = uint8_t(code - ExtendedKey(kScanCtrlF1) + 11);
    return DrawSetGrid(ctx);
  }
  switch (code) {
    case kTab:
      s.charSet = uint8_t(s.charSet % kCharSetCount + 1);
      return DrawSetGrid(ctx);
    case ExtendedKey(kScanShiftTab):
      s.charSet = uint8_t(s.charSet == 1 ? kCharSetCount : s.charSet - 1);
      return DrawSetGrid(ctx);
    case ExtendedKey(kScanLeft):
      s.foreground = Wrap15(s.foreground - 1);
      return DrawForegroundMarker(ctx);
    case ExtendedKey(kScanRight):
      s.foreground = Wrap15(s.foreground + 1);
      return DrawForegroundMarker(ctx);
    case ExtendedKey(kScanUp):
      s.background = Wrap15(s.background + 1);
      return DrawBackgroundMarker(ctx);
    case ExtendedKey(kScanDown):
      s.background = Wrap15(s.background - 1);
      return DrawBackgroundMarker(ctx);
    case ExtendedKey(kScanAltG):
      return ToggleGreyscale(ctx);
    default:
      return;
  }
}

void SlideUp(Context& ctx) {
  for (int k = 0; k <= 7; ++k) {
    WaitRetrace(ctx);
    PutImageRows(ctx, k);
    PutSlidingMarkers(ctx, k);
  }
}

void SlideDown(Context& ctx) {
  const int r = Rows(ctx);
  for (int k = 7; k >= 0; --k) {
    WaitRetrace(ctx);
    PutImageRows(ctx, k);
    DrawWindowRow(ctx, r - k);
    PutSlidingMarkers(ctx, k);
  }
}

std::optional<int> ColourNumber(const std::optional<std::string>& answer) {
  if (!answer || answer->empty()) return std::nullopt;
  int value = 0;
  const char* const end = answer->data() + answer->size();
  const auto [stop, error] = std::from_chars(answer->data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  if (value < 0 || value > 15) return std::nullopt;
  return value;
}

}  // namespace

std::string IntText3(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

void QuickPalette(Context& ctx) {
  EditorState& s = ctx.state;
  const int r = Rows(ctx);
  SetCursorShape(ctx, kCursorHidden);
  if (s.rulerOn) WriteAt(ctx, 1, s.StatusRow(), std::string(s.screenColumns, ' '), 7, 0);
  DrawStatusLine(ctx);

  SlideUp(ctx);
  if (s.mousePresent) {
    ShowPointer(ctx);
    MouseArea(ctx, 0, 0, 79, r - 1);
    MoveMouse(ctx, 40, 12);
  }
  LastUsedRow(ctx);
  WriteAt(ctx, 12, r - 1, IntText3(s.lastUsedRow), 15, 0);
  DrawSetGrid(ctx);
  if (s.mousePresent) WaitSecondaryReleased(ctx);

  KeyCode code = 0;
  while (code != kEnter && code != kEscape && !(s.mousePresent && SecondaryDown(ctx))) {
    DrawStatusLine(ctx);
    code = KeyWaiting(ctx) ? ReadKeyCode(ctx) : 0;
    FlushKeys(ctx);
    if (s.mousePresent && PrimaryDown(ctx)) PrimaryClick(ctx, MouseColumn(ctx), MouseRow(ctx));
    if (s.mousePresent && SecondaryDown(ctx)) SecondaryClick(ctx, MouseColumn(ctx), MouseRow(ctx));
    QuickPaletteKey(ctx, code);
  }

  EndGreyscale(ctx);
  if (s.mousePresent) HidePointer(ctx);
  SlideDown(ctx);
  SetCursorShape(ctx, ModeCursorShape(ctx));
  FlushKeys(ctx);
  if (s.mousePresent) {
    SetEditingMouseArea(ctx);
    PointerToCursor(ctx);
  }
  DrawWindow(ctx);
  if (s.mousePresent) WaitSecondaryReleased(ctx);
  SetTextAttribute(ctx, 0x07);
}

void SelectScreenColors(Context& ctx) {
  EditorState& s = ctx.state;
  SetTextAttribute(ctx, 0x07);
  GotoCell(ctx, 25, 5);
  WritePipe(ctx, "|08\xC4|04\xC4\xCD|12\xC4  |07Select Screen Colors |12\xC4|04\xCD\xC4|08\xC4");
  GotoCell(ctx, 15, 7);
  WritePipe(ctx,
            "|07Foreground> |23|000|16|01 1 |022 |033 |044 |055 |066 |077 |088 |099 |1010 "
            "|1111 |1212 |1313 |1414 |1515");
  GotoCell(ctx, 15, 8);
  WritePipe(ctx,
            "|07Background> |23|000|16|01 1 |022 |033 |044 |055 |066 |077 |088 |099 |1010 "
            "|1111 |1212 |1313 |1414 |1515");
  GotoCell(ctx, 2, 12);
  WritePipe(ctx, "|15Sel|07ect |08a |15Fo|07re|08ground Color |07(|150..15|07): ");
  if (const auto foreground = ColourNumber(NumberInput(ctx, 2, true))) {
    s.foreground = uint8_t(*foreground);
    GotoCell(ctx, 2, 13);
    WritePipe(ctx, "|15Sel|07ect a|08 |15Ba|07ck|08ground Color |07(|150..7|07): ");
    // The prompt names 0..7, but every background is shown bright, so 0..15 are taken.
    if (const auto background = ColourNumber(NumberInput(ctx, 2, true)))
      s.background = uint8_t(*background);
  }
  SetCursorShape(ctx, ModeCursorShape(ctx));
  DrawWindow(ctx);
  StatusRefresh(ctx);
}

}  // namespace kolbrix
