#include "core/status_line.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/screen.h"

namespace kolbrix {
namespace {

using testing::Harness;
struct Editor : Harness {
  Editor() { Start(); }
  void At(int column, int pageRow) {
    ctx.state.cursorColumn = uint8_t(column);
    ctx.state.topRow = uint16_t(pageRow);
    ctx.state.cursorRow = 1;
  }
};

TEST(StatusLine, LayoutAndColours) {
  Editor e;
  e.At(7, 5);
  e.ctx.state.foreground = 14, e.ctx.state.background = 1;
  StatusRefresh(e.ctx);
  DrawIndicators(e.ctx);
  const std::string expected = std::string("<07, 05>  Color \xB2\xB1\xB0 Ovr     Page:1 \xDD") +
                               " 1:\xDA 2:\xBF 3:\xC0 4:\xD9 5:\xC4 6:\xB3 7:\xC3 8:\xB4 9:\xC1 10:\xC2 " +
                               "\xDE ";
  EXPECT_EQ(e.ScreenText(25), expected);
  struct Colour {
    int column;
    uint8_t attribute;
  };
  for (Colour c : {Colour{1, 0x08}, {2, 0x03}, {4, 0x08}, {6, 0x03}, {8, 0x08}, {11, 0x1E},
                   {17, 0x1E}, {21, 0x09}, {29, 0x07}, {36, 0x07}, {37, 0x83}, {78, 0x83},
                   {79, 0x07}})
    EXPECT_EQ(e.ScreenAttribute(c.column, 25), c.attribute) << "column " << c.column;
  EXPECT_EQ(e.pc.vga.cursorColumn, 6);
  EXPECT_EQ(e.pc.vga.cursorRow, 0);
}

TEST(StatusLine, ThreeDigitRowsAndBackAgain) {
  Editor e;
  e.At(7, 123);
  StatusRefresh(e.ctx);
  EXPECT_EQ(e.ScreenText(25, 1, 9), "<07, 123>");
  e.At(7, 99);
  StatusRefresh(e.ctx);
  EXPECT_EQ(e.ScreenText(25, 1, 10), "<07, 99>  ");
}

TEST(StatusLine, IndicatorsDragAndPage) {
  Editor e;
  e.ctx.state.dragMode = true;
  e.ctx.state.pageNumber = 9;
  e.ctx.state.background = 12;
  e.pc.keyboard.insertOn = e.pc.keyboard.capsOn = true;
  StatusRefresh(e.ctx);
  DrawIndicators(e.ctx);
  EXPECT_EQ(e.ScreenText(25, 17, 3), "Atr");
  EXPECT_EQ(e.ScreenText(25, 21, 7), "Ins Cap");
  EXPECT_EQ(e.ScreenText(25, 29, 6), "Page:9");
  EXPECT_EQ(e.ScreenAttribute(11, 25) >> 4, 12);  // bright background, bit 7 set
}

TEST(StatusLine, SitsBelowTheWindowOf80x50) {
  Editor e;
  e.ctx.state.editRows = 49;
  e.pc.vga.LoadBios8x8Font();
  StatusRefresh(e.ctx);
  EXPECT_EQ(e.ScreenText(50, 1, 3), "<01");
}

TEST(Ruler, ReplacesTheStatusLineAndLeavesNothingBehind) {
  Editor e;
  e.host.Extended(kScanAltR);
  e.RunLoop();
  EXPECT_EQ(e.ScreenText(25, 1, 12), "\xDD--------1--");
  EXPECT_EQ(e.ScreenText(25, 80, 1), "\xDE");
  EXPECT_EQ(e.ScreenAttribute(2, 25), 0x83);
  Editor f;
  f.host.Extended(kScanAltR).Extended(kScanAltR);
  f.RunLoop();
  EXPECT_EQ(f.ScreenText(25, 1, 4), "<01,");
  EXPECT_EQ(f.ScreenText(25, 35, 1), " ");  // never written by the status line
  EXPECT_EQ(f.ScreenText(25, 80, 1), " ");
}

void ExpectRow(const Harness& h, int row, const std::string& text) {
  EXPECT_EQ(h.ScreenText(row, 1, int(text.size())), text) << "row " << row;
}

TEST(ShowInfo, DescribesTheCellAndTheSettings) {
  Editor e;
  e.ctx.page->At(1, 5) = Cell{'A', 31};
  e.ctx.state.topRow = 5;
  e.ctx.state.foreground = 10, e.ctx.state.pageNumber = 3;
  e.host.Extended(kScanAltO).Type("x");
  e.Run([](Context& ctx) {
    ctx.state.keyScan = 0x18;
    DispatchKey(ctx);
  });
  ExpectRow(e, 1, "Character        : 65 \"A\"");
  ExpectRow(e, 2, "Attribute        : 31 Sample ");
  EXPECT_EQ(e.ScreenAttribute(23, 2), 31);
  ExpectRow(e, 3, "Foreground       : 10 (0A hex)");
  ExpectRow(e, 5, "Buffer Position  : (x01, y05)");
  ExpectRow(e, 6, "Function Key Set : 01");
  ExpectRow(e, 7, "Current Page #   : 03");
  EXPECT_EQ(e.PageText(1, 1, 1), " ");  // the key that closed it was discarded
}

}  // namespace
}  // namespace kolbrix
