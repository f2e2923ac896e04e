#include "host/terminal/handover_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kolbrix {
namespace {

void Put(Vga& vga, int column, int row, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    vga.CellAt(column + int(i), row) = Cell{uint8_t(text[i]), 0x07};
}

Vga BlankScreen() {
  Vga vga;
  vga.SetMode3();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) vga.CellAt(column, row) = Cell{0, 0};
  return vga;
}

TEST(HandoverText, TheLinesAboveTheCursorInUtf8WithoutTrailingBlanks) {
  Vga vga = BlankScreen();
  Put(vga, 1, 1, "\xFE Type 'EXIT' to Return");
  vga.SetCursorPosition(0, 1);  // the line ended with a line feed and a carriage return
  EXPECT_EQ(HandoverText(vga), "\u25A0 Type 'EXIT' to Return\r\n");
}

TEST(HandoverText, ControlBytesAsTheirGlyphsAndTheCursorRowUpToTheCursor) {
  Vga vga = BlankScreen();
  Put(vga, 1, 1, "a\x1B" "b");
  Put(vga, 1, 3, "prompt> left behind");
  vga.SetCursorPosition(8, 2);
  EXPECT_EQ(HandoverText(vga), "a\u2190b\r\n\r\nprompt>");
}

TEST(HandoverText, NothingWhenNothingWasWritten) {
  Vga vga = BlankScreen();
  vga.SetCursorPosition(0, 3);
  EXPECT_EQ(HandoverText(vga), "");
}

}  // namespace
}  // namespace kolbrix
