#include "files/file_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "biosfont/bios_fonts.h"
#include "files/list_grid.h"
#include "text/cp437.h"
#include "without_override.h"
#include "support/harness.h"
#include "ui/input_fields.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
constexpr char kRoot[] = "/ Root";
constexpr char kHome[] = "\x7F Home";
// The grid on its own: offset and cell after each key, for a given entry count.
TEST(ListGrid, NavigationTable) {
  struct Case {
    int count, offset, cell;
    char key;  // U D L R H
    int wantOffset, wantCell;
  };
  const Case cases[] = {
      {50, 1, 1, 'U', 1, 1},    // Up on entry 1 does nothing
      {50, 1, 8, 'U', 1, 7},    // top of a column to the bottom of the one before
      {50, 8, 1, 'U', 1, 7},    // scrolls back one column
      {50, 1, 35, 'D', 8, 29},  // Down at 35 scrolls a column, cursor to the top of the last
      {35, 1, 35, 'D', 1, 35},  // Down on the last entry does nothing
      {50, 1, 7, 'D', 1, 8},
      {50, 1, 29, 'R', 8, 29},  // Right in the last column scrolls while entries lie beyond
      {40, 8, 29, 'R', 8, 29},  // no entries beyond the visible: no scroll
      {40, 8, 34, 'R', 8, 33},  // ... and the cursor is clamped to the last entry
      {10, 1, 3, 'R', 1, 10},   // cell 10 > 10 entries? no: entry 10 is the last; stays
      {10, 1, 5, 'R', 1, 10},   // entry 12 does not exist: clamped to entry 10
      {50, 1, 3, 'L', 1, 3},
      {50, 8, 3, 'L', 1, 3},
      {50, 8, 10, 'L', 8, 3},
      {50, 15, 20, 'H', 1, 1},
  };
  for (const Case& c : cases) {
    ListGrid grid{5, c.offset, c.cell};
    switch (c.key) {
      case 'U': grid.Up(); break;
      case 'D': grid.Down(c.count); break;
      case 'L': grid.Left(); break;
      case 'R': grid.Right(c.count); break;
      default: grid.Home();
    }
    EXPECT_EQ(grid.offset, c.wantOffset) << c.key << " from " << c.offset << "/" << c.cell;
    EXPECT_EQ(grid.cell, c.wantCell) << c.key << " from " << c.offset << "/" << c.cell;
    EXPECT_EQ((grid.offset - 1) % 7, 0);
  }
}

TEST(ListGrid, TheWheelScrollsAColumnAStepWhileEntriesLieBeyond) {
  struct Case {
    int count, offset, cell, steps;
    int wantOffset, wantCell;
  };
  const Case cases[] = {
      {50, 1, 3, 1, 8, 3},     // the cursor keeps its cell
      {50, 1, 3, 3, 22, 3},    // 22 + 35 > 50: a fourth step would scroll past the last entry
      {50, 8, 3, -1, 1, 3},
      {50, 1, 3, -2, 1, 3},    // nothing before entry 1
      {40, 8, 3, 1, 8, 3},     // no entries beyond the visible ones
      {44, 8, 35, 1, 15, 30},  // the cell's entry is gone: the last entry
  };
  for (const Case& c : cases) {
    ListGrid grid{5, c.offset, c.cell};
    grid.Scroll(c.steps, c.count);
    EXPECT_EQ(grid.offset, c.wantOffset) << c.steps << " from " << c.offset << "/" << c.cell;
    EXPECT_EQ(grid.cell, c.wantCell) << c.steps << " from " << c.offset << "/" << c.cell;
  }
}

struct Browser : Harness {
  std::optional<std::string> result = "(still running)";

  // The start-up leaves its page and configuration files in the test's directory: the browser
  // works one below, which holds the home directory.
  fs::path work;

  Browser() {
    Start();
    work = directory.path() / "work";
    fs::create_directories(work / "home");
    setenv("HOME", (work / "home").c_str(), 1);
    pc.dos.ChangeDirectory(work);
  }

  void File(const std::string& name, const std::string& content = "x") {
    std::ofstream(work / name) << content;
  }

  void Browse() {
    Run([&](Context& c) { result = BrowseFiles(c); });
  }

  std::string NameLine() const {
    std::string text = ScreenText(24, 4, 50);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string CellText(int cell) const {
    std::string text = ScreenText(15 + (cell - 1) % 7 + 1, 4 + 15 * ((cell - 1) / 7), 12);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  int HighlightedCell() const {
    for (int cell = 1; cell <= 35; ++cell)
      if (ScreenAttribute(4 + 15 * ((cell - 1) / 7), 15 + (cell - 1) % 7 + 1) == 0x3D) return cell;
    return 0;
  }
  // The names in the order the directory search gives them.
  std::vector<std::string> DirectoryOrder() const {
    std::vector<std::string> names;
    for (const auto& entry : pc.dos.List())
      if (!(entry.attributes & kAttrDirectory)) names.push_back(entry.name);
    return names;
  }
};

TEST(FileBrowser, ListsParentDirectoriesFilesThenRootAndHome) {
  Browser b;
  fs::create_directory(b.work / "PICS");
  b.File("CAT.ANS");
  b.Browse();
  EXPECT_EQ(b.CellText(1), "..");
  std::vector<std::string> listed;
  for (int cell = 2; cell <= 6; ++cell) listed.push_back(b.CellText(cell));
  // Two directories (PICS and home) in directory order, the file, then the two places to go.
  EXPECT_EQ(listed[2], "CAT.ANS");
  EXPECT_EQ(listed[3], kRoot);
  EXPECT_EQ(listed[4], kHome);
  EXPECT_EQ(b.HighlightedCell(), 1);
  EXPECT_EQ(b.NameLine(), "..");
  EXPECT_EQ(b.ScreenText(12, 47, 30).substr(0, 3), "...");  // the long temporary path's end
  EXPECT_EQ(b.pc.vga.blinkEnabled, false);
}

// The window draws the browser's font, the terminal the glyph code page 437 gives each byte:
// both must read as the places they are.
TEST(FileBrowser, RootAndHomeReadAsThemselvesInBothHosts) {
  Browser b;
  b.Browse();
  std::u32string shown;
  for (int cell : {3, 4}) {
    for (char c : b.CellText(cell)) shown += Cp437ToUnicode(uint8_t(c));
    shown += U'|';
  }
  EXPECT_EQ(shown, U"/ Root|\u2302 Home|");
  for (uint8_t glyph : {uint8_t('/'), uint8_t(0x7F)})
    for (int row = 0; row < 16; ++row)
      EXPECT_EQ(b.pc.vga.GlyphRow(glyph, row), BiosFont8x16()[glyph * 16u + row]) << int(glyph);
}

TEST(FileBrowser, BuiltInLookIsLoaded) {
  Browser b;
  b.Browse();
  // Its own first four colours and the drive symbol in its font.
  EXPECT_EQ(b.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42}));
  EXPECT_EQ(b.pc.vga.ReadDac(2), (std::array<uint8_t, 3>{63, 63, 25}));
  EXPECT_EQ(b.pc.vga.ReadDac(3), (std::array<uint8_t, 3>{0, 29, 54}));
  EXPECT_EQ(b.ctx.colours.workingPalette[9], 0);  // captured as the working palette
  EXPECT_EQ(b.ctx.colours.workingPalette[11], 54);
  EXPECT_NE(b.pc.vga.GlyphRow(0x98, 3), 0);
  EXPECT_EQ(b.ScreenText(15, 2, 1), "\xD5");
  EXPECT_EQ(b.ScreenText(25, 2, 1), "\xD4");
}

TEST(FileBrowser, PageFilesAreNeverListed) {
  Browser b;
  for (const char* name : {"KOLBRIX.PG1", "KOLBRIX.PG9", "A.PG", "B.P"}) b.File(name);
  b.Browse();
  std::string all;
  for (int cell = 1; cell <= 10; ++cell) all += b.CellText(cell) + "|";
  EXPECT_EQ(all.find(".PG1"), std::string::npos);
  EXPECT_EQ(all.find(".PG9"), std::string::npos);
  EXPECT_NE(all.find("A.PG|"), std::string::npos);
  EXPECT_NE(all.find("B.P|"), std::string::npos);
}

// The editor's own files in its folder: deleting the lock would let a second editor take the
// page files. The recovery files are the user's to load.
TEST(FileBrowser, TheEditorsOwnFilesAreNeitherListedNorDeleted) {
  Browser b;
  for (const char* name : {"KOLBRIX.LCK", "KOLBRIX.SWP", ".KOLBRIX-RECOVER-1.ADF.part",
                           "KOLBRIX-RECOVER-1.ADF"})
    b.File(name);
  b.host.Type("kolbrix.lck").Extended(kScanDel);
  b.Browse();
  std::string all;
  for (int cell = 1; cell <= 10; ++cell) all += b.CellText(cell) + "|";
  EXPECT_EQ(all.find("KOLBRIX.LCK"), std::string::npos) << all;
  EXPECT_EQ(all.find("KOLBRIX.SWP"), std::string::npos) << all;
  EXPECT_EQ(all.find(".part"), std::string::npos) << all;
  EXPECT_NE(all.find("|KOLBRIX-RECO"), std::string::npos) << all;
  EXPECT_TRUE(fs::exists(b.work / "KOLBRIX.LCK"));
  EXPECT_EQ(b.NameLine(), "kolbrix.lck is the editor's own");
}

TEST(FileBrowser, SortedByNameFoldersFirstOrInDirectoryOrder) {
  for (bool sorted : {true, false}) {
    Browser b;
    b.ctx.config.sortFileList = sorted;
    fs::create_directory(b.work / "Sub");
    fs::create_directory(b.work / "art");
    for (const char* name : {"b.ans", "a.ans", "Zebra.bin", "A.ANS", "B1"}) b.File(name);
    std::vector<std::string> expected = {".."};
    if (sorted) {
      for (const char* name : {"art", "home", "Sub", "A.ANS", "a.ans", "b.ans", "B1", "Zebra.bin"})
        expected.push_back(name);
    } else {
      for (bool folders : {true, false})
        for (const auto& entry : b.pc.dos.List())
          if (bool(entry.attributes & kAttrDirectory) == folders) expected.push_back(entry.name);
    }
    expected.push_back(kRoot);
    expected.push_back(kHome);
    b.Browse();
    std::vector<std::string> listed;
    for (int cell = 1; cell <= 11; ++cell) listed.push_back(b.CellText(cell));
    EXPECT_EQ(listed, expected) << (sorted ? "sorted" : "unsorted");
  }
}

// Entries: 1 "..", 2 the long folder, 3 home, 4..8 a..e, 9 the long file, 10 Root, 11 Home;
// the second column holds 8..11 in its first four rows.
struct LongNames : Browser {
  static constexpr char kFolder[] = "art-of-the-eighties";
  static constexpr char kFile[] = "the-longest-name-of-all.ans";
  LongNames() {
    fs::create_directory(work / kFolder);
    for (const char* name : {"a.ans", "b.ans", "c.ans", "d.ans", "e.ans", kFile}) File(name);
  }
};

TEST(FileBrowser, LongNamesShowWholeWhereTheRowHasRoomAndCutWhereNot) {
  LongNames b;
  b.host.Extended(kScanDown);
  b.Browse();
  EXPECT_EQ(b.ScreenText(17, 4, 15), "art-of-the-\xAF   ");  // entry 9 follows in the row
  EXPECT_EQ(b.ScreenAttribute(4, 17), 0x3D);
  EXPECT_EQ(b.NameLine(), LongNames::kFolder);  // the whole name is what is opened
  EXPECT_EQ(b.ScreenText(17, 19, 30), std::string(LongNames::kFile) + "   ");
  EXPECT_EQ(b.ScreenText(16, 19, 12), "e.ans       ");

  LongNames c;  // into the cut folder, back up, and the long file chosen
  c.host.Extended(kScanDown).Char(13).Char(13);
  for (int i = 0; i < 8; ++i) c.host.Extended(kScanDown);
  c.host.Char(13);
  c.Browse();
  EXPECT_EQ(c.result, fs::weakly_canonical(c.work / LongNames::kFile).string());
}

TEST(FileBrowser, MovingPutsTheEntryInTheNameLineAndTypingReplacesIt) {
  Browser b;
  b.File("ONE.ANS");
  b.host.Extended(kScanDown).Extended(kScanDown);
  b.Browse();
  EXPECT_EQ(b.HighlightedCell(), 3);
  EXPECT_EQ(b.NameLine(), "ONE.ANS");

  Browser c;
  c.File("ONE.ANS");
  c.host.Extended(kScanDown).Type("x*.a").Char(8).Type("bc?");  // "?" is not taken
  c.Browse();
  EXPECT_EQ(c.NameLine(), "x*.bc");  // as typed
}

// S, H, K, M, P and G have the codes of the scan codes of Del, Up, Left, Right, Down and Home.
TEST(FileBrowser, CapitalLettersAreLettersNeverKeys) {
  Browser b;
  b.ctx.config.confirmOnDeletion = 0;
  b.File("PIC.ANS");
  b.host.Extended(kScanDown).Extended(kScanDown).Type("S");
  b.Browse();
  EXPECT_TRUE(fs::exists(b.work / "PIC.ANS"));
  EXPECT_EQ(b.NameLine(), "S");

  Browser c;
  c.File("ONE.ANS");
  c.host.Type("PIC.ANS").Type("HKMG");
  c.Browse();
  EXPECT_EQ(c.NameLine(), "PIC.ANSHKMG");
  EXPECT_EQ(c.HighlightedCell(), 1);
}

// Entries: "..", home, F01..F31, the long name (34), F32..F35, Root, Home (40). Scrolled a
// column on, the long name has the empty end of its row to itself; scrolled back, its
// neighbour's cell leaves nothing of it behind.
TEST(FileBrowser, AScrolledLongNameLeavesNoTail) {
  Browser b;
  for (int i = 1; i <= 35; ++i) b.File("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  b.File("F31-and-a-long-tail-of-a-name");
  for (int i = 0; i < 5; ++i) b.host.Extended(kScanRight);
  b.Browse();
  EXPECT_EQ(b.ScreenText(21, 49, 27), "F31-and-a-long-tail-of-a-n\xAF");
  for (int i = 0; i < 5; ++i) b.host.Extended(kScanRight);
  for (int i = 0; i < 5; ++i) b.host.Extended(kScanLeft);
  b.Browse();
  EXPECT_EQ(b.ScreenText(21, 49, 28), "F25            F31-and-a-l\xAF ");
}

struct FortyFiles : Browser {
  FortyFiles() {
    for (int i = 1; i <= 40; ++i) File("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
};

// Entries: 1 "..", 2 the home directory, 3..42 the files, 43 Root, 44 Home.
TEST(FileBrowser, RightInTheLastColumnScrollsOneColumn) {
  FortyFiles b;
  for (int i = 0; i < 5; ++i) b.host.Extended(kScanRight);
  b.Browse();
  EXPECT_EQ(b.HighlightedCell(), 29);
  EXPECT_EQ(b.NameLine(), b.CellText(29));
  EXPECT_EQ(b.CellText(29).substr(0, 1), "F");
  for (int i = 0; i < 5; ++i) b.host.Extended(kScanRight);
  b.host.Extended(kScanRight);  // no entries beyond the visible ones
  b.Browse();
  EXPECT_EQ(b.HighlightedCell(), 29);
}

TEST(FileBrowser, TheWheelScrollsTheList) {
  // Two steps: entries 15..44 in cells 1..30, Root and Home (43, 44) in cells 29 and 30.
  FortyFiles b;
  b.ctx.state.mousePresent = true;
  b.host.Wheel(2);
  b.Browse();
  EXPECT_EQ(b.CellText(29), kRoot);
  EXPECT_EQ(b.CellText(30), kHome);
  EXPECT_EQ(b.HighlightedCell(), 1);
  EXPECT_EQ(b.NameLine(), b.CellText(1));
  FortyFiles without;  // no mouse, no wheel
  without.host.Wheel(2);
  without.Browse();
  EXPECT_EQ(without.CellText(1), "..");
}

TEST(FileBrowser, DownAtCell35ScrollsAndHomeGoesBack) {
  FortyFiles b;
  for (int i = 0; i < 35; ++i) b.host.Extended(kScanDown);
  b.Browse();
  EXPECT_EQ(b.HighlightedCell(), 29);
  const std::string entry36 = b.NameLine();
  EXPECT_EQ(b.CellText(29), entry36);
  FortyFiles c;
  for (int i = 0; i < 35; ++i) c.host.Extended(kScanDown);
  c.host.Extended(kScanHome);
  c.Browse();
  EXPECT_EQ(c.HighlightedCell(), 1);
  EXPECT_EQ(c.NameLine(), "..");
}

TEST(FileBrowser, DownOnTheLastEntryDoesNothing) {
  Browser b;  // "..", home, Root, Home
  for (int i = 0; i < 6; ++i) b.host.Extended(kScanDown);
  b.Browse();
  EXPECT_EQ(b.HighlightedCell(), 4);
  EXPECT_EQ(b.NameLine(), (b.work / "home").string());
}

TEST(FileBrowser, PlacesToGoStandInForDrives) {
  Browser b;  // "..", home, Root, Home
  b.host.Extended(kScanDown).Extended(kScanDown);
  b.Browse();
  EXPECT_EQ(b.CellText(3), kRoot);
  EXPECT_EQ(b.NameLine(), "/");

  Browser c;
  c.host.Extended(kScanDown).Extended(kScanDown).Extended(kScanDown).Char(13);
  c.Browse();
  EXPECT_EQ(c.pc.dos.CurrentDirectory(), fs::weakly_canonical(c.work / "home"));

  Browser d;
  d.host.Extended(kScanDown).Extended(kScanDown).Char(13);
  d.Browse();
  EXPECT_EQ(d.pc.dos.CurrentDirectory(), fs::path("/"));
  EXPECT_NE(d.CellText(1), "..");  // the root has no parent entry
}

TEST(FileBrowser, EnterOnADirectoryEntersIt) {
  Browser b;
  fs::create_directory(b.work / "pics");
  std::ofstream(b.work / "pics" / "cat.ans") << "x";
  b.host.Type("pics").Char(13);
  b.Browse();
  EXPECT_EQ(b.pc.dos.CurrentDirectory().filename(), "pics");
  EXPECT_EQ(b.CellText(1), "..");
  EXPECT_EQ(b.CellText(2), "cat.ans");
  EXPECT_EQ(b.NameLine(), "..");
  EXPECT_EQ(b.HighlightedCell(), 1);
}

TEST(FileBrowser, AChosenFileIsAFullPathAndTheStartDirectoryComesBack) {
  Browser b;
  fs::create_directory(b.work / "pics");
  std::ofstream(b.work / "pics" / "cat.ans") << "x";
  const fs::path start = b.pc.dos.CurrentDirectory();
  b.host.Type("pics").Char(13).Type("cat.ans").Char(13);
  b.Browse();
  EXPECT_EQ(b.result, fs::weakly_canonical(b.work / "pics" / "cat.ans").string());
  EXPECT_EQ(b.pc.dos.CurrentDirectory(), start);
}

TEST(FileBrowser, BackslashSeparatesDirectories) {
  Browser b;
  fs::create_directories(b.work / "a" / "b");
  std::ofstream(b.work / "a" / "b" / "c.bin") << "x";
  b.host.Type("a\\b\\c.bin").Char(13);
  b.Browse();
  EXPECT_EQ(b.result, fs::weakly_canonical(b.work / "a" / "b" / "c.bin").string());
}

TEST(FileBrowser, AMaskShowsOnlyMatchingFiles) {
  Browser b;
  b.File("ONE.ANS");
  b.File("TWO.BIN");
  b.File("three.ans");
  b.host.Type("*.ans").Char(13);
  b.Browse();
  std::vector<std::string> listed = {b.CellText(3), b.CellText(4)};
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"ONE.ANS", "three.ans"}));
  EXPECT_EQ(b.CellText(5), kRoot);  // directories and places to go stay
  EXPECT_TRUE(b.pc.Tones().empty());
}

TEST(FileBrowser, ANameThatIsNothingGivesTheToneAndChangesNothing) {
  Browser b;
  b.File("ONE.ANS");
  b.File("TWO.BIN");
  b.host.Type("*.ans").Char(13).Type("*.xyz").Char(13).Type("nosuch").Char(13).Type("c:").Char(13);
  b.Browse();
  ASSERT_EQ(b.pc.Tones().size(), 3u);
  EXPECT_EQ(b.pc.Tones()[0].frequency, 300);
  EXPECT_EQ(b.pc.Tones()[0].milliseconds, 100);
  EXPECT_EQ(b.CellText(3), "ONE.ANS");  // the mask stays *.ANS
  EXPECT_EQ(b.CellText(4), kRoot);
  EXPECT_EQ(b.NameLine(), "*.xyznosuchc:");  // kept as typed, so typing goes on
}

TEST(FileBrowser, DeleteAsksAndNoKeepsTheFile) {
  Browser b;
  b.File("GONE.ANS");
  b.host.Type("gone.ans").Extended(kScanDel);
  b.Browse();
  EXPECT_NE(b.ScreenText(24, 4, 60).find("Would you Like to Delete \"gone.ans\" ?"),
            std::string::npos);
  Browser c;
  c.File("GONE.ANS");
  c.host.Type("gone.ans").Extended(kScanDel).Char('n');
  c.Browse();
  EXPECT_TRUE(fs::exists(c.work / "GONE.ANS"));
  EXPECT_EQ(c.NameLine(), "..");  // the highlighted entry again
}

TEST(FileBrowser, DeleteAsksAndYesErases) {
  Browser b;
  b.File("GONE.ANS");
  b.File("KEEP.ANS");
  b.host.Extended(kScanDown).Type("gone.ans").Extended(kScanDel).Char('y');
  b.Browse();
  EXPECT_FALSE(fs::exists(b.work / "GONE.ANS"));
  EXPECT_TRUE(fs::exists(b.work / "KEEP.ANS"));
  EXPECT_EQ(b.HighlightedCell(), 1);
  EXPECT_EQ(b.NameLine(), "..");
  EXPECT_EQ(b.CellText(3), "KEEP.ANS");
  EXPECT_EQ(b.CellText(4), kRoot);
}

TEST(FileBrowser, DeleteWithoutConfirmationErasesAtOnce) {
  Browser b;
  b.ctx.config.confirmOnDeletion = 0;
  b.File("GONE.ANS");
  fs::create_directory(b.work / "DIR");
  b.host.Type("gone.ans").Extended(kScanDel).Type("dir").Extended(kScanDel);
  b.Browse();
  EXPECT_FALSE(fs::exists(b.work / "GONE.ANS"));
  EXPECT_TRUE(fs::exists(b.work / "DIR"));  // directories are not deleted
  EXPECT_TRUE(b.pc.Tones().empty());
}

TEST(FileBrowser, AFileThatCannotBeErasedGivesALineAndTheBrowserGoesOn) {
  Browser b;
  b.ctx.config.confirmOnDeletion = 0;
  fs::create_directory(b.work / "RO");
  std::ofstream(b.work / "RO" / "KEEP.ANS") << "x";
  fs::permissions(b.work / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  {
    testing::WithoutFileOverride asAUser;
    b.host.Type("ro").Char(13).Type("keep.ans").Extended(kScanDel);
    b.Browse();
  }
  EXPECT_TRUE(fs::exists(b.work / "RO" / "KEEP.ANS"));
  EXPECT_EQ(b.pc.Tones().size(), 1u);
  EXPECT_EQ(b.NameLine(), "Cannot delete keep.ans");
  EXPECT_EQ(b.CellText(2), "KEEP.ANS");
  fs::permissions(b.work / "RO", fs::perms::owner_all);
}

TEST(FileBrowser, ADirectoryThatCannotBeEnteredGivesTheToneAndTheBrowserGoesOn) {
  Browser b;
  fs::create_directory(b.work / "LOCKED");
  fs::permissions(b.work / "LOCKED", fs::perms::none);
  b.File("ONE.ANS");
  {
    testing::WithoutFileOverride asAUser;
    b.host.Type("locked").Char(13);
    b.Browse();
  }
  EXPECT_EQ(b.pc.dos.CurrentDirectory(), fs::weakly_canonical(b.work));
  EXPECT_EQ(b.pc.Tones().size(), 1u);
  EXPECT_EQ(b.NameLine(), "Cannot open the directory locked");
  fs::permissions(b.work / "LOCKED", fs::perms::owner_all);

  Browser c;
  fs::create_directory(c.work / "LOCKED");
  fs::permissions(c.work / "LOCKED", fs::perms::none);
  c.File("ONE.ANS");
  {
    testing::WithoutFileOverride asAUser;
    c.host.Type("locked").Char(13).Type("one.ans").Char(13);
    c.Browse();
  }
  ASSERT_TRUE(c.result);
  EXPECT_EQ(fs::path(*c.result).filename(), "ONE.ANS");
  fs::permissions(c.work / "LOCKED", fs::perms::owner_all);
}

TEST(FileBrowser, EscapeGivesNoAnswerAndRestoresTheStartDirectory) {
  Browser b;
  fs::create_directories(b.work / "SUB" / "DEEPER");
  const fs::path start = b.pc.dos.CurrentDirectory();
  b.host.Type("sub").Char(13).Type("deeper").Char(13).Char(27);
  b.Browse();
  EXPECT_EQ(b.result, std::nullopt);
  EXPECT_EQ(b.pc.dos.CurrentDirectory(), start);
}

TEST(FileBrowser, ListLimits) {
  Browser b;
  for (int i = 0; i < 1100; ++i) b.File("F" + std::to_string(i));
  for (int i = 0; i < 200; ++i) b.host.Extended(kScanRight);
  b.Browse();
  // 973 entries from directories and files, then Root (974) and Home (975). Right stops
  // scrolling once the last entry is in view: offset 946, Root in cell 29.
  EXPECT_EQ(b.HighlightedCell(), 29);
  EXPECT_EQ(b.CellText(29), kRoot);
  EXPECT_EQ(b.CellText(30), kHome);
  EXPECT_EQ(b.CellText(28).substr(0, 1), "F");
}

}  // namespace
}  // namespace kolbrix

namespace kolbrix {
namespace {

// Names keep the case they are typed in: the exact name first, another case only without it.
TEST(FileBrowser, ATypedNameTakesItsOwnCaseFirst) {
  struct Case {
    std::vector<std::string> files;
    std::string typed, chosen;
  };
  const Case cases[] = {
      {{"A.ANS", "a.ans"}, "a.ans", "a.ans"},
      {{"A.ANS", "a.ans"}, "A.ANS", "A.ANS"},
      {{"A.ANS"}, "a.ans", "A.ANS"},  // no exact match: the other case
  };
  for (const Case& c : cases) {
    Browser b;
    for (const std::string& name : c.files) b.File(name);
    b.host.Type(c.typed).Char(13);
    b.Browse();
    EXPECT_EQ(b.result, fs::weakly_canonical(b.work / c.chosen).string()) << c.typed;
  }
}

}  // namespace
}  // namespace kolbrix
