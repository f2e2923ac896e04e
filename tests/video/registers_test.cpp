#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "support/harness.h"
#include "video/display_start.h"
#include "video/glyphs.h"
#include "video/greyscale.h"
#include "video/palette_registers.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Started : Harness {
  Started() { Start(); }
};

TEST(PaletteCopies, CaptureApplyAndBackupRestore) {
  Started h;
  for (int reg = 0; reg < 256; ++reg) h.pc.vga.WriteDac(reg, uint8_t(reg % 64), uint8_t(reg / 4), 7);
  const Palette dac = h.pc.vga.dac;
  CaptureWorkingPalette(h.ctx);
  ApplyWorkingPalette(h.ctx);
  EXPECT_EQ(h.pc.vga.dac, dac);
  EXPECT_EQ(h.ctx.colours.workingPalette, dac);

  BackupPalette(h.ctx);
  h.ctx.colours.workingPalette.fill(0);
  EXPECT_EQ(h.pc.vga.dac, dac);  // neither copy touches the DAC
  RestorePalette(h.ctx);
  EXPECT_EQ(h.ctx.colours.workingPalette, dac);
}

TEST(Glyphs, WriteThenReadRoundTripAndTheScreenShowsItAtOnce) {
  Started h;
  const Glyph glyph = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81,
                       0xFF, 0x00, 0xFF, 0x00, 0xAA, 0x55, 0xAA, 0x55};
  h.pc.vga.CellAt(5, 5) = Cell{'A', 0x07};
  WriteGlyph(h.ctx, 'A', glyph.data());
  Glyph back{};
  ReadGlyph(h.ctx, 'A', back.data());
  EXPECT_EQ(back, glyph);
  for (int row = 0; row < 16; ++row) EXPECT_EQ(h.pc.vga.GlyphRow('A', row), glyph[std::size_t(row)]);
  // The neighbours keep the BIOS glyphs, and the VGA is back in text mode.
  ReadGlyph(h.ctx, 'B', back.data());
  EXPECT_TRUE(std::equal(back.begin(), back.end(), BiosFont8x16().begin() + 'B' * 16));
  EXPECT_FALSE(h.pc.vga.PlaneTwoMapped());
  EXPECT_EQ(h.pc.vga.sequencer[2], 0x03);
  EXPECT_EQ(h.pc.vga.graphics[6], 0x0E);
}

TEST(Glyphs, WorkingFontCaptureAndApply) {
  Started h;
  CaptureWorkingFont(h.ctx);
  EXPECT_EQ(h.ctx.colours.workingFont, BiosFont8x16());
  EXPECT_EQ(h.ctx.colours.defaultFont, BiosFont8x16());  // captured by the start-up
  h.ctx.colours.workingFont[0x41 * 16 + 3] = 0x99;
  ApplyWorkingFont(h.ctx);
  EXPECT_EQ(h.pc.vga.GlyphRow(0x41, 3), 0x99);
}

TEST(Greyscale, WeightsRoundedToTheNearest) {
  struct Case {
    uint8_t red, green, blue, grey;
  };
  const Case cases[] = {
      {0, 0, 0, 0},    {63, 63, 63, 63}, {63, 0, 0, 19},  // 18.9
      {0, 63, 0, 37},                                  // 37.17
      {0, 0, 42, 5},                                   // 4.62
      {42, 21, 0, 25},                                 // 12.6 + 12.39 = 24.99
      {10, 10, 15, 11},                                // 3 + 5.9 + 1.65 = 10.55
  };
  Palette palette{};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    palette[i * 3] = cases[i].red, palette[i * 3 + 1] = cases[i].green;
    palette[i * 3 + 2] = cases[i].blue;
  }
  const Palette grey = GreyscaleOf(palette);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(grey[i * 3], cases[i].grey) << i;
    EXPECT_EQ(grey[i * 3 + 1], cases[i].grey) << i;
    EXPECT_EQ(grey[i * 3 + 2], cases[i].grey) << i;
  }
}

TEST(Greyscale, StartUpCopyComesFromTheDac) {
  Started h;
  ComputeGreyscalePalette(h.ctx);
  EXPECT_EQ(h.ctx.colours.greyscalePalette, GreyscaleOf(DefaultDacPalette()));
  EXPECT_EQ(h.pc.vga.dac, DefaultDacPalette());  // nothing is applied
}

TEST(DisplayStartLine, StartAddressAndPresetRowScanOneFrameEach) {
  Started h;
  struct Case {
    int pixelRow, startAddress, presetRowScan;
  };
  for (const Case c : {Case{780, 48 * 80, 12}, Case{395, 24 * 80, 11}, Case{5, 0, 5}, Case{0, 0, 0}}) {
    const uint64_t before = h.pc.Retraces();
    SetDisplayStartLine(h.ctx, c.pixelRow);
    EXPECT_EQ(h.pc.Retraces() - before, 1u) << c.pixelRow;
    EXPECT_EQ(h.pc.vga.StartAddress(), c.startAddress) << c.pixelRow;
    EXPECT_EQ(h.pc.vga.PresetRowScan(), c.presetRowScan) << c.pixelRow;
  }
}

}  // namespace
}  // namespace kolbrix
