#include "host/window/vga_renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace kolbrix {
namespace {

constexpr uint8_t kTestGlyph = 0x41;
// Rows of a made-up glyph, so the expected pixels are written out here and not computed.
constexpr uint8_t kRows[4] = {0x81, 0x3C, 0xFF, 0x00};

struct Screen {
  std::unique_ptr<Vga> vga = std::make_unique<Vga>();
  Frame frame;

  Screen() {
    vga->SetMode3();
    vga->sequencer[1] = 0x01;     // 8-dot cells
    vga->SetCursorShape(0x2000);  // hidden unless a test wants it
    for (int r = 0; r < 4; ++r) vga->fontPlane[kTestGlyph * 32 + r] = kRows[r];
  }
  // Colour c through the default attribute map and DAC.
  uint32_t Colour(int c) const { return DacColour(vga->TextColour(c)); }
  void Render(BlinkPhase phase = {}, std::optional<int> pointer = std::nullopt) {
    RenderVga(*vga, phase, pointer, frame);
  }
  // The pixels of one glyph row of a cell as a string: '#' foreground, '.' background.
  std::string Row(int column, int row, int line, uint32_t fg) const {
    const int w = CellWidth(*vga), h = vga->CharacterHeight();
    std::string out;
    for (int x = 0; x < w; ++x) out += frame.At(column * w + x, row * h + line) == fg ? '#' : '.';
    return out;
  }
};

TEST(VgaRenderer, GlyphInEightDotCells) {
  Screen s;
  s.vga->CellAt(3, 2) = {kTestGlyph, 0x1E};  // yellow on blue
  s.Render();
  ASSERT_EQ(s.frame.width, 640);
  ASSERT_EQ(s.frame.height, 400);
  const uint32_t fg = s.Colour(14), bg = s.Colour(1);
  EXPECT_EQ(s.Row(2, 1, 0, fg), "#......#");
  EXPECT_EQ(s.Row(2, 1, 1, fg), "..####..");
  EXPECT_EQ(s.Row(2, 1, 2, fg), "########");
  EXPECT_EQ(s.Row(2, 1, 3, fg), "........");
  EXPECT_EQ(s.frame.At(2 * 8 + 1, 16 + 0), bg);
  EXPECT_EQ(s.frame.At(0, 0), s.Colour(0));  // a blank cell elsewhere: black
}

TEST(VgaRenderer, NinthColumnRepeatsOnlyForLineGraphics) {
  struct Case {
    uint8_t glyph;
    uint8_t row;
    const char* pixels;
  };
  const Case cases[] = {
      {0xC4, 0xFF, "#########"}, {0xDF, 0x01, ".......##"}, {0xC0, 0xFE, "#######.."},
      {0xBF, 0xFF, "########."}, {0xE0, 0xFF, "########."}, {kTestGlyph, 0xFF, "########."},
  };
  for (const Case& c : cases) {
    Screen s;
    s.vga->sequencer[1] = 0x00;
    s.vga->fontPlane[c.glyph * 32 + 5] = c.row;
    s.vga->CellAt(1, 1) = {c.glyph, 0x07};
    s.Render();
    EXPECT_EQ(s.frame.width, 720);
    EXPECT_EQ(s.Row(0, 0, 5, s.Colour(7)), c.pixels) << "glyph " << int(c.glyph);
  }
}

TEST(VgaRenderer, ColoursComeThroughTheAttributeMapAndTheDac) {
  Screen s;
  s.vga->attributeMap[1] = 5;
  s.vga->WriteDac(5, 63, 32, 1);
  s.vga->attributeMap[2] = 9;
  s.vga->WriteDac(9, 16, 48, 63);
  s.vga->CellAt(1, 1) = {kTestGlyph, 0x21};  // colour 1 on colour 2
  s.Render();
  EXPECT_EQ(s.frame.At(0, 0), 0xFFFF8204u);  // 6 bits widened: 63->255, 32->130, 1->4
  EXPECT_EQ(s.frame.At(1, 0), 0xFF41C3FFu);  // 16->65, 48->195, 63->255
}

TEST(VgaRenderer, CursorCoversItsScanLinesAndBlinks) {
  Screen s;
  s.vga->CellAt(6, 3) = {' ', 0x4A};  // light green on red
  s.vga->SetCursorPosition(5, 2);
  s.vga->SetCursorShape(0x0E0F);
  s.Render(BlinkPhase{true, true});
  const uint32_t fg = s.Colour(10);
  EXPECT_EQ(s.Row(5, 2, 13, fg), "........");
  EXPECT_EQ(s.Row(5, 2, 14, fg), "########");
  EXPECT_EQ(s.Row(5, 2, 15, fg), "########");
  EXPECT_EQ(s.Row(4, 2, 15, s.Colour(7)), "........");  // only the cursor's cell

  s.vga->SetCursorShape(0x000F);  // block
  s.Render(BlinkPhase{true, true});
  for (int line = 0; line < 16; ++line) EXPECT_EQ(s.Row(5, 2, line, fg), "########");
  s.Render(BlinkPhase{false, true});
  EXPECT_EQ(s.Row(5, 2, 15, fg), "........");

  for (uint16_t shape : {uint16_t(0x200F), uint16_t(0x0F0E)}) {  // hidden; start after end
    s.vga->SetCursorShape(shape);
    s.Render(BlinkPhase{true, true});
    EXPECT_EQ(s.Row(5, 2, 15, fg), "........") << std::hex << shape;
  }
}

TEST(VgaRenderer, CursorShapesInEightLineTermsScaleToTheFont) {
  struct Case {
    uint16_t shape;
    bool eightLineFont;
    CursorLines expected;
  };
  const Case cases[] = {
      {0x0607, false, {14, 15}},                             // the underline
      {0x0307, false, {7, 15}},                              // lower half
      {0x0007, false, {1, 15}},  {0x0E0F, false, {14, 15}},  // already in the font's lines
      {0x0010, false, {0, 16}},                              // past the last line: to the bottom
      {0x0607, true, {6, 7}},
  };
  for (const Case& c : cases) {
    Screen s;
    if (c.eightLineFont) s.vga->LoadBios8x8Font();
    s.vga->SetCursorShape(c.shape);
    EXPECT_EQ(ShownCursorLines(*s.vga), c.expected) << std::hex << c.shape;
  }
  Screen s;
  s.vga->SetCursorShape(0x0607);
  s.Render(BlinkPhase{true, true});
  EXPECT_EQ(s.Row(0, 0, 13, s.Colour(7)), "........");
  EXPECT_EQ(s.Row(0, 0, 14, s.Colour(7)), "########");
  EXPECT_EQ(s.Row(0, 0, 15, s.Colour(7)), "########");
}

TEST(VgaRenderer, NineDotCursorIsNineDotsWide) {
  Screen s;
  s.vga->sequencer[1] = 0x00;
  s.vga->SetCursorShape(0x0F0F);
  s.Render(BlinkPhase{true, true});
  EXPECT_EQ(s.Row(0, 0, 15, s.Colour(7)), "#########");
}

TEST(VgaRenderer, BlinkBitIsBrightBackgroundOrBlinkingForeground) {
  Screen s;
  s.vga->CellAt(1, 1) = {kTestGlyph, 0xC1};  // bit 7, background 4, foreground 1
  s.vga->SetBlink(false);
  s.Render(BlinkPhase{true, false});
  EXPECT_EQ(s.frame.At(0, 0), s.Colour(1));
  EXPECT_EQ(s.frame.At(1, 0), s.Colour(12));

  s.vga->SetBlink(true);
  s.Render(BlinkPhase{true, true});
  EXPECT_EQ(s.frame.At(0, 0), s.Colour(1));
  EXPECT_EQ(s.frame.At(1, 0), s.Colour(4));
  s.Render(BlinkPhase{true, false});
  EXPECT_EQ(s.frame.At(0, 0), s.Colour(4));  // the foreground is gone in the off phase
}

TEST(VgaRenderer, StartAddressAndPresetRowScanScroll) {
  Screen s;
  s.vga->CellAt(1, 2) = {kTestGlyph, 0x07};
  s.vga->WriteCrtc(0x0C, 0);
  s.vga->WriteCrtc(0x0D, 80);  // the display starts at the second row
  s.Render();
  EXPECT_EQ(s.Row(0, 0, 0, s.Colour(7)), "#......#");
  s.vga->WriteCrtc(0x08, 2);  // and two scan lines into it
  s.Render();
  EXPECT_EQ(s.Row(0, 0, 0, s.Colour(7)), "########");
  EXPECT_EQ(s.Row(0, 0, 1, s.Colour(7)), "........");
}

TEST(VgaRenderer, StartAddressWrapsAroundTextMemory) {
  Screen s;
  s.vga->text[0] = {kTestGlyph, 0x07};
  const int start = Vga::kTextCells - 80;  // the second displayed row is memory's first
  s.vga->WriteCrtc(0x0C, uint8_t(start >> 8));
  s.vga->WriteCrtc(0x0D, uint8_t(start & 0xFF));
  s.Render();
  EXPECT_EQ(s.Row(0, 1, 0, s.Colour(7)), "#......#");
}

TEST(VgaRenderer, WideModeWithEightLineCells) {
  Screen s;
  ASSERT_TRUE(s.vga->SetVesaMode(0x10A));
  for (int r = 0; r < 4; ++r) s.vga->fontPlane[kTestGlyph * 32 + r] = kRows[r];
  s.vga->CellAt(132, 43) = {kTestGlyph, 0x07};
  s.Render();
  EXPECT_EQ(s.frame.width, 132 * 8);
  EXPECT_EQ(s.frame.height, 43 * 8);
  EXPECT_EQ(s.Row(131, 42, 0, s.Colour(7)), "#......#");
  EXPECT_EQ(s.Row(131, 42, 2, s.Colour(7)), "########");
}

TEST(VgaRenderer, MousePointerInvertsItsCell) {
  Screen s;
  s.vga->CellAt(3, 1) = {kTestGlyph, 0x9E};  // blinking yellow on blue
  s.Render(BlinkPhase{}, 2);
  // (0x9E & 0x77) ^ 0x77 = 0x61: brown on blue
  EXPECT_EQ(s.frame.At(2 * 8, 0), s.Colour(1));
  EXPECT_EQ(s.frame.At(2 * 8 + 1, 0), s.Colour(6));
}

}  // namespace
}  // namespace kolbrix
