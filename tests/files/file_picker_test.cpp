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
  std::optional<std::string> result = "(still running)";

  fs::path work;
  // Entries: 1 "..", the folders and files, then "/ Root" (home is the root here, so it has
  // no entry of its own).
  Picker() {
    Start();
    work = testing::EnterWorkDirectory(*this);  // away from the start-up's own files
    pc.dos.SetEnvironment("HOME", "/");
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
  EXPECT_EQ(p.CellText(1), " ..           ");
  EXPECT_EQ(p.CellText(2), " A.PAL        ");
  EXPECT_EQ(p.CellText(3), " / Root       ");
  EXPECT_EQ(p.HighlightedCell(), 2);  // the first file
  EXPECT_EQ(p.NameLine(), "A.PAL");
  EXPECT_EQ(p.ScreenText(16, 34, 16), std::string(16, '\xC4'));  // files found: the divider whole
  // The folder listed, on the frame's lower edge; a path longer than 40 shows its end.
  const std::string path = p.pc.dos.CurrentDirectory().string();
  const std::string shown = path.size() <= 40 ? path : "..." + path.substr(path.size() - 37);
  EXPECT_EQ(p.ScreenText(18, 19, 46), "\xC4 " + shown + " " + std::string(43 - shown.size(), '\xC4'));
}

TEST(FilePicker, NoFilesFound) {
  Picker p;
  p.File("A.FNT");
  p.host.Type("abc").Char(13);
  p.Pick();
  EXPECT_EQ(p.ScreenText(16, 34, 16), " No Files Found ");
  EXPECT_EQ(p.ScreenAttribute(35, 16), 0x0C);
  EXPECT_EQ(p.CellText(1), " ..           ");  // the folders are still there to go to
  EXPECT_EQ(p.NameLine(), "abc");
  EXPECT_EQ(p.result, std::nullopt);
}

// Twenty files: 22 entries with ".." and Root.
TEST(FilePicker, TwentyTwoEntriesScrollOneColumn) {
  Picker p;
  for (int i = 1; i <= 20; ++i) p.File("P" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PAL");
  for (int i = 0; i < 20; ++i) p.host.Extended(kScanDown);  // from cell 2, the first file
  p.host.Extended(kScanDown);                                  // the last entry: nothing
  p.Pick();
  EXPECT_EQ(p.HighlightedCell(), 15);
  // Entries 8..22 in cells 1..15, blanks in 16..21; the cursor is on entry 22.
  EXPECT_EQ(p.CellText(15), " / Root       ");
  EXPECT_EQ(p.NameLine(), "/");
  EXPECT_EQ(p.CellText(1), " P07.PAL      ");
  for (int cell = 16; cell <= 21; ++cell) EXPECT_EQ(p.CellText(cell), std::string(14, ' '));
}

// As above with P15 named long: scrolled, it sits in the second column with the third empty.
TEST(FilePicker, ALongNameTakesTheEmptyCellsBesideIt) {
  Picker p;
  for (int i = 1; i <= 20; ++i)
    p.File(i == 15 ? "P15-a-long-palette-name.PAL"
                   : "P" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PAL");
  for (int i = 0; i < 20; ++i) p.host.Extended(kScanDown);
  p.Pick();
  EXPECT_EQ(p.ScreenText(10, 35, 30), " P15-a-long-palette-name.PAL  ");
  EXPECT_EQ(p.ScreenText(9, 35, 30), " P14.PAL        / Root        ");  // a row without room
}

TEST(FilePicker, TheWheelScrollsTheList) {
  Picker p;
  for (int i = 1; i <= 20; ++i) p.File("P" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PAL");
  p.ctx.state.mousePresent = true;
  p.host.Wheel(1);
  p.Pick();
  // Entries 8..22 in cells 1..15, the cursor where it was and the name line on its entry.
  EXPECT_EQ(p.HighlightedCell(), 2);
  EXPECT_EQ(p.NameLine(), "P08.PAL");
  EXPECT_EQ(p.CellText(15), " / Root       ");
  EXPECT_EQ(p.CellText(16), std::string(14, ' '));
}

TEST(FilePicker, OnlyTheFirstThousandEntriesAreListed) {
  Picker p;
  for (int i = 0; i < 1010; ++i) p.File("F" + std::to_string(i) + ".PAL");
  for (int i = 0; i < 400; ++i) p.host.Extended(kScanRight);
  p.Pick();
  // ".." and 999 files, then Root (1001). Right stops scrolling once it is in view: offset 981.
  EXPECT_EQ(p.HighlightedCell(), 16);
  EXPECT_EQ(p.CellText(20).substr(0, 2), " F");
  EXPECT_EQ(p.CellText(21), " / Root       ");
}

TEST(FilePicker, FoldersFirstThenFilesByNameWithLongNamesWhole) {
  Picker p;
  fs::create_directory(p.work / "Sub");
  for (const char* name : {"b.pal", "A.PAL", "a.pal", "a-palette-with-a-long-name.pal"}) p.File(name);
  p.host.Char(13);
  p.Pick();
  std::vector<std::string> listed;
  for (int cell = 1; cell <= 7; ++cell) listed.push_back(p.CellText(cell));
  EXPECT_EQ(listed, (std::vector<std::string>{
                        " ..           ", " Sub          ", " a-palette-wit", " A.PAL        ",
                        " a.pal        ", " b.pal        ", " / Root       "}));
  EXPECT_EQ(p.ScreenText(11, 20, 33), " a-palette-with-a-long-name.pal  ");
  EXPECT_EQ(p.result, "a-palette-with-a-long-name.pal");
}

TEST(FilePicker, ANameLongerThanTheFieldKeepsTheFrameAndIsChosenWhole) {
  Picker p;
  const std::string name = "a-palette-whose-name-goes-on-past-the-name-field.pal";
  p.File(name);
  p.host.Char(13);
  p.Pick();
  EXPECT_EQ(p.ScreenText(17, 20, 46), name.substr(0, 42) + "   \xBA");
  EXPECT_EQ(p.result, name);
}

// Entries in work: "..", "pals", "top.pal", Root; in pals: "..", "deeper", "warm.pal", Root.
struct Folders : Picker {
  Folders() {
    fs::create_directories(work / "pals" / "deeper");
    std::ofstream(work / "pals" / "warm.pal") << "x";
    File("top.pal");
  }
};

TEST(FilePicker, GoesIntoFoldersAndUpAndComesBackToTheFolderItWasOpenedIn) {
  Folders in;  // from top.pal up to "pals", in, and its first file
  in.host.Extended(kScanUp).Char(13);
  in.Pick();
  EXPECT_EQ(in.HighlightedCell(), 3);
  EXPECT_EQ(in.NameLine(), "warm.pal");
  EXPECT_EQ(in.CellText(2), " deeper       ");
  EXPECT_NE(in.ScreenText(18, 20, 42).find("work/pals "), std::string::npos);  // where it is

  Folders chosen;
  chosen.host.Extended(kScanUp).Char(13).Char(13);
  chosen.Pick();
  EXPECT_EQ(chosen.result, fs::weakly_canonical(chosen.work / "pals" / "warm.pal").string());
  EXPECT_EQ(chosen.pc.dos.CurrentDirectory(), fs::weakly_canonical(chosen.work));

  Folders up;  // in, then ".." back up: a file of the first folder is answered as listed
  up.host.Type("pals").Char(13).Extended(kScanUp).Extended(kScanUp).Char(13).Char(13);
  up.Pick();
  EXPECT_EQ(up.result, "top.pal");

  Folders root;  // the root, then Escape
  root.host.Extended(kScanDown).Char(13);
  root.Pick();
  EXPECT_EQ(root.pc.dos.CurrentDirectory(), fs::path("/"));
  EXPECT_NE(root.CellText(1), " ..           ");  // the root has no parent entry
  EXPECT_EQ(root.ScreenText(18, 19, 6), "\xC4 / \xC4\xC4");  // nothing left of the longer path
  Folders back;
  back.host.Extended(kScanDown).Char(13).Char(27);
  back.Pick();
  EXPECT_EQ(back.result, std::nullopt);
  EXPECT_EQ(back.pc.dos.CurrentDirectory(), fs::weakly_canonical(back.work));

  Folders typed;  // a typed path from the first folder is answered as typed
  typed.host.Type("pals\\warm.pal").Char(13);
  typed.Pick();
  EXPECT_EQ(typed.result, "pals\\warm.pal");
}

TEST(FilePicker, EnterReturnsTheNameAsListedOrTyped) {
  Picker a;
  a.File("one.pal");
  a.File("OTHER.FNT");
  a.host.Char(13);
  a.Pick();
  EXPECT_EQ(a.result, "one.pal");

  // A typed name is returned as typed, found in any case, even when it does not match the mask.
  Picker b;
  b.File("one.pal");
  b.File("other.fnt");
  b.host.Type("other.fnt").Char(13);
  b.Pick();
  EXPECT_EQ(b.result, "other.fnt");

  Picker c;
  c.File("one.pal");
  c.host.Type("nothere.pal").Char(13);
  c.Pick();
  EXPECT_EQ(c.result, std::nullopt);

  Picker d;
  d.File("one.pal");
  d.host.Char(27);
  d.Pick();
  EXPECT_EQ(d.result, std::nullopt);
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
  EXPECT_EQ(p.ScreenText(10, 20, 14), " A.PAL        ");
  EXPECT_EQ(p.ScreenText(12, 17, 2), " \xBA");
}

}  // namespace
}  // namespace kolbrix
