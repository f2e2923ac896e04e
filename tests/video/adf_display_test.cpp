#include "video/adf_display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "biosfont/bios_fonts.h"
#include "state/program_end.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;

struct Started : Harness {
  Started() { Start(); }

  // An ADF file: register r = (r % 64, 1, 2), glyph g all rows g, then `cells` cells.
  std::vector<uint8_t> WriteAdf(const std::string& name, std::size_t cells) {
    std::vector<uint8_t> bytes{1};
    for (int reg = 0; reg < 64; ++reg) bytes.insert(bytes.end(), {uint8_t(63 - reg), 1, 2});
    for (int glyph = 0; glyph < 256; ++glyph) bytes.insert(bytes.end(), 16, uint8_t(glyph));
    for (std::size_t i = 0; i < cells; ++i) bytes.insert(bytes.end(), {uint8_t('a' + i % 26), 0x1E});
    std::ofstream(directory.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
  }
};

TEST(ShowAdfFile, PaletteFontCursorAndCells) {
  Started h;
  h.WriteAdf("SHOW.ADF", 2000);
  ShowAdfFile(h.ctx, "show.adf", true, true, true);  // any letter case
  EXPECT_EQ(h.pc.vga.ReadDac(0), (std::array<uint8_t, 3>{63, 1, 2}));
  EXPECT_EQ(h.pc.vga.ReadDac(63), (std::array<uint8_t, 3>{0, 1, 2}));
  EXPECT_EQ(h.ctx.colours.workingPalette[3 * 63], 0);  // the file's colours are now the working ones
  EXPECT_EQ(h.pc.vga.GlyphRow(0x41, 7), 0x41);
  EXPECT_EQ(h.pc.vga.CursorStart(), 6);
  EXPECT_FALSE(h.pc.vga.CursorHidden());
  EXPECT_EQ(h.pc.vga.CellAt(1, 1), (Cell{'a', 0x1E}));
  EXPECT_EQ(h.pc.vga.CellAt(80, 25), (Cell{uint8_t('a' + 1999 % 26), 0x1E}));
}

TEST(ShowAdfFile, PaletteAndFontOffLeaveThemAlone) {
  Started h;
  h.WriteAdf("PLAIN.ADF", 10);
  h.pc.vga.WriteDac(3, 9, 9, 9);
  const Palette dac = h.pc.vga.dac;
  const Palette working = h.ctx.colours.workingPalette;
  const auto font = h.pc.vga.fontPlane;
  ShowAdfFile(h.ctx, "PLAIN.ADF", false, false, false);
  EXPECT_EQ(h.pc.vga.dac, dac);
  EXPECT_EQ(h.ctx.colours.workingPalette, working);
  EXPECT_EQ(h.pc.vga.fontPlane, font);
  EXPECT_TRUE(h.pc.vga.CursorHidden());
  EXPECT_EQ(h.pc.vga.CellAt(10, 1), (Cell{'j', 0x1E}));
  EXPECT_EQ(h.pc.vga.CellAt(11, 1), kBlankCell);  // the rest of the screen as it was
}

TEST(ShowAdfFile, LargerImagesGoOnPastTheScreenButNotPastTextMemory) {
  Started h;
  h.WriteAdf("TALL.ADF", 3000);
  ShowAdfFile(h.ctx, "TALL.ADF", false, false, false);
  EXPECT_EQ(h.pc.vga.text[2999], (Cell{uint8_t('a' + 2999 % 26), 0x1E}));
  EXPECT_EQ(h.pc.vga.text[3000], kBlankCell);

  h.WriteAdf("HUGE.ADF", Vga::kTextCells + 500);
  ShowAdfFile(h.ctx, "HUGE.ADF", false, false, false);
  EXPECT_EQ(h.pc.vga.text[Vga::kTextCells - 1].attribute, 0x1E);
  EXPECT_EQ(h.pc.vga.text[0], (Cell{'a', 0x1E}));  // no wrap back to the start
}

TEST(ShowAdfFile, MissingOrShortFilesAreFatal) {
  Started h;
  const auto full = h.WriteAdf("SHORT.ADF", 0);
  std::ofstream(h.directory.path() / "SHORT.ADF", std::ios::binary)
      .write(reinterpret_cast<const char*>(full.data()), 4288);
  const Palette dac = h.pc.vga.dac;
  struct Case {
    const char* name;
    int code;
  };
  for (const Case c : {Case{"NONE.ADF", 2}, Case{"SHORT.ADF", 100}}) {
    try {
      ShowAdfFile(h.ctx, c.name, true, true, true);
      ADD_FAILURE() << c.name << " was shown";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code, c.code) << c.name;
    }
  }
  EXPECT_EQ(h.pc.vga.dac, dac);  // nothing changed before the failure
}

}  // namespace
}  // namespace kolbrix
