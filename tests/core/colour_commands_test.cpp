#include "core/colour_commands.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "video/greyscale.h"
#include "video/palette_registers.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Editor : Harness {
  Editor() { Start(); }
  Palette Dac() {
    Palette dac{};
    ReadPalette(ctx, dac);
    return dac;
  }
  std::string PromptRow() const { return ScreenText(ctx.state.editRows, 1, 38); }
};

constexpr char kQuestion[] = "Greyscale and Lose the Custom Colours?";

TEST(PickUpColour, TheCellsColoursBecomeTheDrawingColourAndShowAtOnce) {
  struct Case {
    uint8_t attribute;
    int foreground, background;
  };
  for (const Case c : {Case{0x1E, 14, 1}, Case{0xF0, 0, 15}, Case{0x07, 7, 0}, Case{0x8C, 12, 8}}) {
    Editor e;
    e.ctx.page->At(6, 3) = Cell{'x', c.attribute};
    e.ctx.state.cursorColumn = 6, e.ctx.state.cursorRow = 3;
    e.host.Extended(kScanAltP);
    e.RunLoop();
    EXPECT_EQ(e.ctx.state.foreground, c.foreground) << int(c.attribute);
    EXPECT_EQ(e.ctx.state.background, c.background) << int(c.attribute);
    EXPECT_EQ(e.ScreenAttribute(11, e.ctx.state.StatusRow()), c.attribute);  // "Color"
    EXPECT_EQ(e.ctx.page->At(6, 3), (Cell{'x', c.attribute}));
  }
}

TEST(Greyscale, DefaultColoursGoGreyAndComeBackWithoutAQuestion) {
  Editor e;
  const Palette defaults = e.ctx.colours.defaultPalette;
  e.host.Extended(kScanAltG);
  e.RunLoop();
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{5, 5, 5}));  // blue (0, 0, 42)
  EXPECT_EQ(e.ctx.colours.workingPalette, GreyscaleOf(defaults));     // what ADF saves and modes keep
  EXPECT_NE(e.PromptRow(), kQuestion);
  e.host.Extended(kScanAltG);
  e.RunLoop();
  EXPECT_EQ(e.Dac(), defaults);
  EXPECT_EQ(e.ctx.colours.workingPalette, defaults);
}

TEST(Greyscale, CustomColoursAreLostOnlyWhenTheUserSaysSo) {
  Editor e;
  const Palette defaults = e.ctx.colours.defaultPalette;
  Palette& working = e.ctx.colours.workingPalette;
  working[3] = 63, working[4] = 0, working[5] = 0;  // colour 1 made red
  ApplyWorkingPalette(e.ctx);
  const Palette custom = working;

  e.host.Extended(kScanAltG);
  e.RunLoop();  // waits at the question
  EXPECT_EQ(e.PromptRow(), kQuestion);
  e.host.Char('N');
  e.RunLoop();
  EXPECT_EQ(working, custom);
  EXPECT_EQ(e.Dac(), custom);

  e.host.Extended(kScanAltG).Char('Y');
  e.RunLoop();
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{19, 19, 19}));
  EXPECT_EQ(working, GreyscaleOf(custom));

  e.host.Extended(kScanAltG);  // the way back asks nothing: the defaults return
  e.RunLoop();
  EXPECT_EQ(working, defaults);
  EXPECT_EQ(e.Dac(), defaults);
}

TEST(Greyscale, AGreyEditedSinceIsSomeonesColoursAgain) {
  Editor e;
  e.host.Extended(kScanAltG);
  e.RunLoop();
  e.ctx.colours.workingPalette[3] = 40;  // as the palette editor leaves it
  e.host.Extended(kScanAltG);
  e.RunLoop();
  EXPECT_EQ(e.PromptRow(), kQuestion);
}

// Colours edited in the palette editor and never saved are the user's colours all the same:
// ALT-G asks before losing them, and the dimmer brings them back, not the colours from before.
TEST(Greyscale, ColoursLeftByThePaletteEditorAreAskedAbout) {
  Editor e;
  e.host.Extended(kScanAltE).WaitMillis(100).Extended(kScanDown);
  for (const char key : std::string("+++++\x1B")) e.host.WaitMillis(100).Char(uint8_t(key));
  e.RunLoop();  // colour 1: red up by five
  ASSERT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{5, 0, 42}));
  e.ctx.state.idleCount = 1998;
  e.host.WaitMillis(6000).Type("a");
  e.RunLoop();
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{5, 0, 42})) << "after the dimming";
  e.host.Extended(kScanAltG);
  e.RunLoop();
  EXPECT_EQ(e.PromptRow(), kQuestion);
  e.host.Char('N').Extended(kScanAltG).Char('Y').Extended(kScanAltG);
  e.RunLoop();
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42})) << "lost only on Yes";
}

}  // namespace
}  // namespace kolbrix
