#include "editors/palette_screen.h"

#include <string>

#include "ui/console.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

// Visible lengths 80, 80 and 79: written one after the other from the start of a row, they fill
// the bottom three rows without scrolling the screen.
constexpr const char* kHelpLines[] = {
    " |08[|15Up|08/|15Down|08] |07Arrow to Select Color, |08[|15Left|08/|15Right|08]|07 Arrows "
    "to Select Component       ",
    " |08[|15ALT-G|08] |07Greyscale Pallette |08[|15ALT-D|08] |07Default Pallette   |08[|15[|08] "
    "|07 Decrease Intensity  ",
    " |08[|15ALT-S|08] |07Save Pallette      |08[|15ALT-L|08] |07Load Pallette      |08[|15]|08] "
    "|07 Increase Intensity ",
};

constexpr char kBar[] = "\xB1\xB2\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xB2\xB1";

int BottomRow(const Context& ctx) { return ctx.state.StatusRow(); }

// Corners (x1, y1) and (x2, y2); the right edge lies one column beyond x2.
void DrawBox(Context& ctx, int x1, int y1, int x2, int y2, int colour) {
  const std::string line(std::size_t(x2 - x1), '\xC4');
  SetTextAttribute(ctx, uint8_t(colour));
  GotoCell(ctx, x1, y1);
  ConsoleWrite(ctx, "\xD6" + line + "\xB7");
  for (int y = y1 + 1; y <= y2; ++y) {
    WriteAt(ctx, x1, y, "\xBA", colour, 0);
    WriteAt(ctx, x2 + 1, y, "\xBA", colour, 0);
    WriteAt(ctx, x1 + 1, y, std::string(std::size_t(x2 - x1), ' '), colour, 0);
  }
  GotoCell(ctx, x1, y2);
  ConsoleWrite(ctx, "\xD3" + line + "\xBD");
}

}  // namespace

void DrawPaletteHelp(Context& ctx) {
  const int b = BottomRow(ctx);
  WriteAt(ctx, 1, b - 3, std::string(80, '\xC4'), 7, 0);
  GotoCell(ctx, 1, b - 2);
  for (const char* line : kHelpLines) WritePipe(ctx, line);
  SetTextAttribute(ctx, 0x07);
}

void DrawPaletteFrame(Context& ctx) {
  const int b = BottomRow(ctx);
  DrawBox(ctx, 48, b - 21, 79, b - 4, 8);
  for (int colour = 1; colour < 16; ++colour) WriteAt(ctx, 51, b - 20 + colour, kBar, colour, 0);
  SetTextAttribute(ctx, 0x07);
}

void DrawColourValues(Context& ctx, int colour, const std::array<uint8_t, 3>& rgb, int highlighted) {
  const int row = BottomRow(ctx) - 20 + colour;
  for (int component = 1; component <= 3; ++component) {
    const bool lit = component == highlighted;
    WriteAt(ctx, 64 + 4 * component, row, IntText2(rgb[std::size_t(component - 1)]), lit ? 15 : 7,
            lit ? 7 : 0);
  }
}

}  // namespace kolbrix
