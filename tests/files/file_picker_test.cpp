#include "files/file_picker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files_test_support.h"
#include "support/harness.h"
#include "ui/input_fields.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
struct Picker : Harness {
  std::string result = "(still running)";

  fs::path work;
  Picker() {
    Start();
    work = testing::EnterWorkDirectory(*this);  // away from the start-up's own files
  }
  void File(const std::string& name) { std::ofstream(work / name) << "x"; }
  void Pick(const std::string& mask = "*.PAL", int videoMode = 1) {
    Run([&](Context& c) { result = PickFile(c, mask, videoMode); });
  }
  std::string CellText(int cell) const {
    std::string text = ScreenText(8 + (cell - 1) % 7 + 1, 20 + 15 * ((cell - 1) / 7), 14);
    return text;
  }
  std::string NameLine() const {
    std::string text = ScreenText(17, 20, 42);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  int HighlightedCell() const {
    for (int cell = 1; cell <= 21; ++cell)
      if (ScreenAttribute(20 + 15 * ((cell - 1) / 7), 8 + (cell - 1) % 7 + 1) == 0x87) return cell;
    return 0;
  }
};

TEST(FilePicker, FrameTitleAndDivider) {
  Picker p;
  p.File("A.PAL");
  p.Pick();
  EXPECT_EQ(p.ScreenText(8, 17, 3), " \xD6\xC4");
  EXPECT_EQ(p.ScreenText(8, 64, 3), "\xC4\xB7 ");  // column 66 of the top row is not written
  EXPECT_EQ(p.ScreenText(12, 17, 2), " \xBA");
  EXPECT_EQ(p.ScreenText(12, 65, 2), "\xBA ");
  EXPECT_EQ(p.ScreenText(18, 17, 3), " \xD3\xC4");
  EXPECT_EQ(p.ScreenText(18, 65, 1), "\xBD");
  EXPECT_EQ(p.ScreenAttribute(18, 8), 0x08);
  EXPECT_EQ(p.ScreenText(7, 25, 35), " _.\xFA\xFE\xDD Select a File to Load \xDE\xFE\xFA._ ");
  EXPECT_EQ(p.ScreenAttribute(31, 7), 0x1F);  // the title text: white on blue
  EXPECT_EQ(p.ScreenText(16, 19, 1), "\xF9");
  EXPECT_EQ(p.ScreenText(16, 64, 1), "\xF9");
  EXPECT_EQ(p.CellText(1), " A.PAL        ");
  EXPECT_EQ(p.NameLine(), "A.PAL");
}

TEST(FilePicker, NoFilesFound) {
  Picker p;
  p.File("A.FNT");
  p.host.Type("abc").Extended(kScanDown).Char(13);
  p.Pick();
  EXPECT_EQ(p.ScreenText(9, 20, 14), "No Files Found");
  EXPECT_EQ(p.ScreenAttribute(20, 9), 0x0C);
  EXPECT_EQ(p.NameLine(), "");  // nothing can be typed
  EXPECT_EQ(p.result, kAborted);
}

TEST(FilePicker, TwentyTwoFilesScrollOneColumn) {
  Picker p;
  for (int i = 1; i <= 22; ++i) p.File("P" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PAL");
  for (int i = 0; i < 21; ++i) p.host.Extended(kScanDown);
  p.Pick();
  EXPECT_EQ(p.HighlightedCell(), 15);
  // Entries 8..22 in cells 1..15, blanks in 16..21; the cursor is on entry 22.
  EXPECT_EQ(p.CellText(15), " " + p.NameLine() + std::string(13 - p.NameLine().size(), ' '));
  for (int cell = 16; cell <= 21; ++cell) EXPECT_EQ(p.CellText(cell), std::string(14, ' '));
  EXPECT_NE(p.CellText(1), std::string(14, ' '));
  p.host.Extended(kScanDown);  // the last entry: nothing
  p.Pick();
}

TEST(FilePicker, TheWheelScrollsTheList) {
  Picker p;
  for (int i = 1; i <= 22; ++i) p.File("P" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PAL");
  p.ctx.state.mousePresent = true;
  p.host.Wheel(1);
  p.Pick();
  // Entries 8..22 in cells 1..15, the cursor where it was and the name line on its entry.
  EXPECT_EQ(p.HighlightedCell(), 1);
  EXPECT_EQ(p.CellText(1), " " + p.NameLine() + std::string(13 - p.NameLine().size(), ' '));
  EXPECT_NE(p.CellText(15), std::string(14, ' '));
  EXPECT_EQ(p.CellText(16), std::string(14, ' '));
}

TEST(FilePicker, OnlyTheFirstThousandFilesAreListed) {
  Picker p;
  for (int i = 0; i < 1010; ++i) p.File("F" + std::to_string(i) + ".PAL");
  for (int i = 0; i < 400; ++i) p.host.Extended(kScanRight);
  p.Pick();
  // Right stops scrolling once entry 1000 is in view: offset 981, entry 1000 in cell 20.
  EXPECT_EQ(p.HighlightedCell(), 15);
  EXPECT_NE(p.CellText(20), std::string(14, ' '));
  EXPECT_EQ(p.CellText(21), std::string(14, ' '));
}

TEST(FilePicker, SameFirstLetterKeepsDirectoryOrder) {
  Picker p;
  for (const char* name : {"B2.PAL", "A.PAL", "B1.PAL"}) p.File(name);
  std::vector<std::string> order;
  for (const auto& entry : p.pc.dos.List()) order.push_back(entry.name);
  std::stable_sort(order.begin(), order.end(),
                   [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
  p.Pick();
  for (int cell = 1; cell <= 3; ++cell)
    EXPECT_EQ(p.CellText(cell).substr(1, order[std::size_t(cell - 1)].size()),
              order[std::size_t(cell - 1)]);
}

TEST(FilePicker, EnterReturnsTheNameAsListedOrTyped) {
  Picker a;
  a.File("one.pal");
  a.File("OTHER.FNT");
  a.host.Char(13);
  a.Pick();
  EXPECT_EQ(a.result, "one.pal");

  // A typed name is upper-cased and returned as typed, found in any case, even when it does
  // not match the mask.
  Picker b;
  b.File("one.pal");
  b.File("other.fnt");
  b.host.Type("other.fnt").Char(13);
  b.Pick();
  EXPECT_EQ(b.result, "OTHER.FNT");

  Picker c;
  c.File("one.pal");
  c.host.Type("nothere.pal").Char(13);
  c.Pick();
  EXPECT_EQ(c.result, kAborted);

  Picker d;
  d.File("one.pal");
  d.host.Char(27);
  d.Pick();
  EXPECT_EQ(d.result, kAborted);
  EXPECT_TRUE(d.pc.vga.CursorHidden());
}

TEST(FilePicker, DeleteTypesTheLetterSEvenAfterAMove) {
  Picker p;
  p.File("A.PAL");
  p.File("B.PAL");
  p.host.Extended(kScanDown).Extended(kScanDel);
  p.Pick();
  EXPECT_EQ(p.NameLine(), "B.PALS");
}

TEST(FilePicker, WideModesWriteWith132CellRows) {
  Picker p;
  p.pc.vga.SetVesaMode(0x109);
  p.File("A.PAL");
  p.Pick("*.PAL", 3);
  EXPECT_EQ(p.ScreenText(9, 20, 14), " A.PAL        ");
  EXPECT_EQ(p.ScreenText(12, 17, 2), " \xBA");
}

}  // namespace
}  // namespace kolbrix
