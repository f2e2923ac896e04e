#include "core/colour_commands.h"

#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/greyscale.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr char kLoseColoursQuestion[] = "|15Gre|07yscale and |15Lo|07se the |15Cust|07om Colours? ";

// Only the registers the sixteen text colours are shown through count.
bool ShowsDefaultColours(const ColourCopies& colours) {
  for (const uint8_t reg : kColourRegisterMap)
    for (std::size_t i = reg * 3u; i < reg * 3u + 3; ++i)
      if (colours.workingPalette[i] != colours.defaultPalette[i]) return false;
  return true;
}

bool AskToLoseColours(Context& ctx) {
  SetCursorShape(ctx, kCursorHidden);
  SetTextAttribute(ctx, 0x0F);
  if (ctx.config.systemBeeps) Beep(ctx, 1000, 100);
  ClearLine(ctx, ctx.state.editRows);
  WritePipe(ctx, kLoseColoursQuestion);
  const bool yes = AskYesNo(ctx, kAskPlain, kAskHighlight);
  SetCursorShape(ctx, ModeCursorShape(ctx));
  return yes;
}

}  // namespace

void ToggleColourDrag(Context& ctx) { ctx.state.dragMode = !ctx.state.dragMode; }

void PickUpColour(Context& ctx) {
  EditorState& s = ctx.state;
  const uint8_t attribute = ctx.page->At(s.cursorColumn, s.CursorPageRow()).attribute;
  s.foreground = attribute & 0x0F;
  s.background = attribute >> 4;
}

void GreyscaleWorkingPalette(Context& ctx) {
  ColourCopies& colours = ctx.colours;
  // Still the grey this command made: the way back. A palette edited or loaded since is
  // someone's colours again.
  if (colours.greyWorking && colours.workingPalette == colours.greyWorkingPalette) {
    colours.workingPalette = colours.defaultPalette;
    colours.greyWorking = false;
    return ApplyWorkingPalette(ctx);
  }
  if (!ShowsDefaultColours(colours) && !AskToLoseColours(ctx)) return;
  colours.workingPalette = GreyscaleOf(colours.workingPalette);
  colours.greyWorkingPalette = colours.workingPalette;
  colours.greyWorking = true;
  ApplyWorkingPalette(ctx);
}

}  // namespace kolbrix
