#include "video/vga_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "biosfont/bios_fonts.h"
#include "formats/png/png_writer.h"
#include "support/decoded_png.h"
#include "video/user_editor.h"

namespace kolbrix {
namespace {

using testing::kUserA;
using testing::kUserBlue;

// The editor with a user colour and glyph set in 80x25, and a small picture that uses both,
// a bright background and a line-graphics glyph (whose 9th column differs in 9-dot cells).
struct Viewer : testing::Editor {
  explicit Viewer(std::vector<std::string> arguments = {"/Q", "/M"}) : Editor(arguments) {
    ctx.page->At(1, 1) = Cell{'A', 0x1E};
    ctx.page->At(2, 1) = Cell{'A', 0x71};
    ctx.page->At(3, 2) = Cell{0xC4, 0xF1};
    ctx.page->At(80, 3) = Cell{0xDB, 0x0C};
  }
  void UseRows(int rows) { ctx.page->At(1, rows) = Cell{'.', 0x07}; }
};

TEST(VgaView, ShowsThePixelsThePngRendererDrawsInTheWorkingFontColoursAndCells) {
  Font userFont = BiosFont8x16();
  std::memcpy(&userFont['A' * 16], kUserA.data(), 16);
  Palette userColours = DefaultDacPalette();
  std::memcpy(&userColours[3], kUserBlue.data(), 3);
  // 80x25 has 8-dot cells and the user's font in the font plane; 80x50 has 9-dot cells and the
  // BIOS's 8x8 font there, but the picture keeps the user's font.
  for (const int modeSwitches : {0, 1}) {
    Viewer v;
    for (int i = 0; i < modeSwitches; ++i) v.host.Extended(kScanAltM);
    v.host.Extended(kScanAltV).Char('x');
    v.RunLoop();
    const int dots = modeSwitches == 0 ? 8 : 9;
    const auto png = testing::DecodePng(EncodePicturePng(*v.ctx.page, userColours, userFont, {dots, 1}));
    ASSERT_TRUE(png.ok);
    const PixelImage& shown = v.host.pixels;
    ASSERT_EQ(shown.width, 80 * dots);
    ASSERT_EQ(shown.height, 3 * 16);
    ASSERT_EQ(shown.width, png.width);
    ASSERT_EQ(shown.height, png.height);
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const uint32_t c = shown.ColourAt(x, y);
        const std::array<uint8_t, 3> rgb = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        ASSERT_EQ(rgb, png.Pixel(x, y)) << dots << " dots, " << x << "," << y;
      }
    EXPECT_FALSE(v.host.pixelsUp);
    EXPECT_EQ(v.ctx.page->At(1, 1).character, 'A') << "the key that ends the view is its own";
  }
}

TEST(VgaView, ScrollKeysAndTheWheelMoveThroughATallPictureAndAnyOtherKeyEndsIt) {
  Viewer v({"/Q"});
  v.UseRows(100);  // 1600 pixel rows, 400 of them shown at once
  v.host.Extended(kScanAltV)
      .Extended(kScanDown)
      .Extended(kScanPgDn)
      .Extended(kScanEnd)
      .Extended(kScanDown)  // at the end already
      .Extended(kScanUp)
      .Extended(kScanPgUp)
      .Extended(kScanHome)
      .Extended(kScanUp)  // at the top already
      .Wheel(2)
      .Wheel(-5)
      .Extended(kScanF1);
  v.RunLoop();
  EXPECT_EQ(v.host.pixelTops, (std::vector<int>{0, 16, 416, 1200, 1200, 1184, 784, 0, 0, 96, 0}));
  EXPECT_FALSE(v.host.pixelsUp);
  EXPECT_EQ(v.ctx.page->At(1, 1).character, 'A') << "F1 ended the view and typed nothing";
}

TEST(VgaView, APictureThatFitsDoesNotScroll) {
  Viewer v;
  v.host.pixelRowsShown = 800;
  v.host.Extended(kScanAltV).Extended(kScanPgDn).Extended(kScanEnd).Char(27);
  v.RunLoop();
  EXPECT_EQ(v.host.pixelTops, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(v.host.pixels.height, 48);
}

TEST(VgaView, LeavesThePageTheCursorAndTheViewAsTheyWere) {
  // The same keys with and without a look at the picture in between.
  auto run = [](bool view) {
    auto v = std::make_unique<Viewer>();
    v->UseRows(120);
    for (int i = 0; i < 60; ++i) v->host.Extended(kScanDown);
    v->host.Extended(kScanRight).Extended(kScanRight);
    if (view) v->host.Extended(kScanAltV).Extended(kScanEnd).Char(27);
    v->RunLoop();
    return v;
  };
  const auto without = run(false), with = run(true);
  ASSERT_EQ(with->host.pixelTops.size(), 2u);
  EXPECT_GT(without->ctx.state.topRow, 1);
  EXPECT_EQ(with->ctx.state.topRow, without->ctx.state.topRow);
  EXPECT_EQ(with->ctx.state.cursorRow, without->ctx.state.cursorRow);
  EXPECT_EQ(with->ctx.state.cursorColumn, without->ctx.state.cursorColumn);
  EXPECT_EQ(with->ctx.page->cells, without->ctx.page->cells);
  EXPECT_EQ(std::memcmp(with->pc.vga.text.data(), without->pc.vga.text.data(), 80 * 25 * sizeof(Cell)), 0);
  EXPECT_EQ(with->pc.vga.dac, without->pc.vga.dac);
  EXPECT_FALSE(with->host.pixelsUp);
}

// The image of the largest page is more than a thousand million pixels: the view holds the
// part around what it shows, and the scrolling reaches the last row all the same.
TEST(VgaView, TheLargestPageIsShownInPartsAsItScrolls) {
  Viewer v;
  v.ctx.page->Resize(1000, 10000);
  v.ctx.page->At(1000, 10000) = Cell{0xDB, 0x0C};  // a red block in the last cell
  v.ctx.page->At(1, 5000) = Cell{0xDB, 0x0A};
  v.host.Extended(kScanAltV).Extended(kScanEnd).Extended(kScanHome).Char(27);
  v.RunLoop();
  const PixelImage& shown = v.host.pixels;
  ASSERT_EQ(shown.width, 8000);
  EXPECT_LE(std::size_t(shown.width) * std::size_t(shown.height), std::size_t(64) << 20);
  ASSERT_EQ(v.host.pixelTops.size(), 3u);
  // Home drew the first part again, from the top.
  EXPECT_EQ(v.host.pixelTops[2], 0);
  EXPECT_EQ(shown.At(7999, 0), 0);

  // At the end, the last row's last cell is the part's last line's last pixel.
  Viewer end;
  end.ctx.page->Resize(1000, 10000);
  end.ctx.page->At(1000, 10000) = Cell{0xDB, 0x0C};
  end.host.Extended(kScanAltV).Extended(kScanEnd).Char(27);
  end.RunLoop();
  const PixelImage& last = end.host.pixels;
  ASSERT_EQ(end.host.pixelTops.size(), 2u);
  EXPECT_EQ(end.host.pixelTops[1] + 400, last.height);  // 400 lines shown, the end at the bottom
  EXPECT_EQ(last.At(7999, last.height - 1), 12);
  EXPECT_EQ(last.At(7991, last.height - 1), 0) << "the cell before it is blank";
}

TEST(VgaView, AClickEndsTheViewAndDoesNotReachTheEditor) {
  Viewer v({"/Q"});
  v.host.Extended(kScanAltV).MouseAt(10, 5, 1).WaitRetraces(3).MouseAt(10, 5, 0).Char('Z');
  v.RunLoop();
  EXPECT_EQ(v.host.pixelTops.size(), 1u);
  EXPECT_FALSE(v.host.pixelsUp);
  // Typed as usual afterwards: no block was begun by the click.
  int typed = 0;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) typed += v.ctx.page->At(column, row).character == 'Z';
  EXPECT_EQ(typed, 1);
}

}  // namespace
}  // namespace kolbrix
