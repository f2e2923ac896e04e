// The mouse in the two file lists: a click puts the cursor on an entry, a double click chooses
// it, a click beside the entries does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/file_browser.h"
#include "files/file_picker.h"
#include "files/list_grid.h"
#include "files_test_support.h"
#include "support/clicks.h"
#include "support/harness.h"
#include "ui/mouse.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::ClickAt;
using testing::DoubleClickAt;

// Where each list shows its cells and its name line, and what it answers for B.PAL.
struct ListDialog {
  const char* name;
  int left, top;      // cell 1
  int nameColumn, nameRow;
  int cellOfB;        // both list ".." first
  int startCell;      // the picker opens on the first file
  uint8_t highlight;  // the highlighted cell's attribute
  std::function<std::optional<std::string>(Context&)> run;
  std::function<std::string(const fs::path& work)> chosenB;
};

const ListDialog kDialogs[] = {
    {"browser", 4, 16, 4, 24, 3, 1, 0x3D, [](Context& c) { return BrowseFiles(c); },
     [](const fs::path& work) { return fs::weakly_canonical(work / "B.PAL").string(); }},
    {"picker", 20, 9, 20, 17, 3, 2, 0x87, [](Context& c) { return PickFile(c, "*.PAL", 1); },
     [](const fs::path&) { return std::string("B.PAL"); }},
};

struct Lists : testing::Harness {
  testing::EnvironmentSet home{"HOME", "/"};  // no Home entry: ".." A B C Root in the browser
  fs::path work;
  std::optional<std::string> result = "(still running)";
  const ListDialog& dialog;

  explicit Lists(const ListDialog& d) : dialog(d) {
    Start({"/Q"});  // with the mouse
    work = testing::EnterWorkDirectory(*this);
    for (const char* name : {"A.PAL", "B.PAL", "C.PAL"}) std::ofstream(work / name) << "x";
  }
  // The cell's first character on the screen, 1-based.
  int CellColumn(int cell) const { return dialog.left + 15 * ((cell - 1) / 7); }
  int CellRow(int cell) const { return dialog.top + (cell - 1) % 7; }
  HeadlessHost& Click(int cell) { return ClickAt(host, CellColumn(cell) + 2, CellRow(cell)); }
  void Open() {
    Run([&](Context& c) { result = dialog.run(c); });
  }
  int Highlighted() const {
    for (int cell = 1; cell <= 7; ++cell)
      if (ScreenAttribute(CellColumn(cell), CellRow(cell)) == dialog.highlight) return cell;
    return 0;
  }
  std::string NameLine() const { return ScreenText(dialog.nameRow, dialog.nameColumn, 5); }
};

TEST(ListGrid, EntryCellAtAScreenCell) {
  // The browser's grid: cell 1 at (4, 16), columns 15 apart; names 12 wide as drawn, except
  // entry 3's, drawn 40 wide into the empty cells of its row when there is room.
  const struct {
    int count, column, row, cell;
  } cases[] = {
      {35, 4, 16, 1},  {35, 15, 16, 1}, {35, 16, 16, 0},  // a name's last column, then the gap
      {35, 19, 16, 8}, {35, 64, 22, 35}, {35, 76, 22, 0},
      {35, 3, 16, 0},  {35, 4, 15, 0},  {35, 4, 23, 0},   // left of, above, below
      {9, 16, 16, 0},  {9, 19, 17, 9},                    // cell 8 has entry 8, cell 9 entry 9
      {9, 20, 18, 3},  {9, 43, 18, 3},                    // row 3 holds only entry 3, drawn long
      {9, 44, 18, 0},  {9, 75, 18, 0},                    // beside its end: no click on it
      {9, 16, 19, 0},  {9, 64, 19, 0},                    // beside the short name of row 4
      {9, 4, 22, 7},   {3, 4, 22, 0},                     // no entry in cell 7
  };
  for (const auto& c : cases) {
    ListGrid grid{5};
    const auto shownWidth = [&](int cell) { return cell == 3 && c.count < 10 ? 40 : 12; };
    EXPECT_EQ(grid.EntryCellAt(c.column, c.row, 4, 16, c.count, shownWidth), c.cell)
        << c.count << " entries, at " << c.column << "," << c.row;
  }
}

TEST(ListClicks, SelectChooseAndMiss) {
  for (const ListDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    {  // one click: the cursor and the name line on the entry; Esc still aborts
      Lists l(d);
      l.Click(d.cellOfB).Char(27);
      l.Open();
      EXPECT_EQ(l.result, std::nullopt);
      EXPECT_EQ(l.Highlighted(), d.cellOfB);
      EXPECT_EQ(l.NameLine(), "B.PAL");
    }
    {  // a double click chooses, and the dialog returns with the button up
      Lists l(d);
      ClickAt(l.host, 1, 1);  // beside: nothing
      DoubleClickAt(l.host, l.CellColumn(d.cellOfB), l.CellRow(d.cellOfB));
      l.Open();
      EXPECT_EQ(l.result, d.chosenB(l.work));
      EXPECT_FALSE(PrimaryDown(l.ctx));
    }
    {  // the second press too late, or on another entry, is a click of its own
      Lists l(d);
      l.Click(d.cellOfB).WaitMillis(600);
      l.Click(d.cellOfB);
      l.Click(d.cellOfB + 1).Char(27);
      l.Open();
      EXPECT_EQ(l.result, std::nullopt);
      EXPECT_EQ(l.Highlighted(), d.cellOfB + 1);
    }
    {  // beside the entries, left of and below the list and on cells without one: nothing
      Lists l(d);
      l.Click(d.cellOfB);
      ClickAt(l.host, l.dialog.left - 1, l.CellRow(1));
      ClickAt(l.host, l.CellColumn(1), l.CellRow(7) + 1);
      l.Click(7);
      DoubleClickAt(l.host, l.CellColumn(1), l.dialog.top - 2);
      DoubleClickAt(l.host, l.CellColumn(4) + 20, l.CellRow(4));  // beside C.PAL, alone in its row
      l.host.Char(27);
      l.Open();
      EXPECT_EQ(l.result, std::nullopt);
      EXPECT_EQ(l.Highlighted(), d.cellOfB);
      EXPECT_EQ(l.NameLine(), "B.PAL");
    }
  }
}

TEST(ListClicks, ALongNameTakesAClickAlongAllOfItsRow) {
  for (const ListDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    Lists l(d);
    std::ofstream(l.work / "LONGER_NAME_OF_A_PALETTE.PAL") << "x";  // cell 5, alone in its row
    ClickAt(l.host, l.CellColumn(5) + 20, l.CellRow(5)).Char(27);
    l.Open();
    EXPECT_EQ(l.Highlighted(), 5);
    EXPECT_EQ(l.NameLine(), "LONGE");
  }
}

TEST(ListClicks, HeldButtonFromBeforeIsNoClick) {
  for (const ListDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    Lists l(d);
    // Held on B when the list comes up (the double click that opened it), then let go.
    l.host.MouseAt(l.CellColumn(d.cellOfB) - 1, l.CellRow(d.cellOfB) - 1, 1);
    l.pc.PollInput();
    l.host.WaitRetraces(3).MouseAt(0, 0, 0).WaitRetraces(3).Char(27);
    l.Open();
    EXPECT_EQ(l.Highlighted(), d.startCell);
  }
}

TEST(ListClicks, DoubleClickOnADirectoryEntersIt) {
  Lists l(kDialogs[0]);
  fs::create_directory(l.work / "PICS");
  std::ofstream(l.work / "PICS" / "CAT.ANS") << "x";
  // "..", PICS, A.PAL...: PICS is cell 2; inside, "..", CAT.ANS.
  DoubleClickAt(l.host, l.CellColumn(2), l.CellRow(2));
  DoubleClickAt(l.host, l.CellColumn(2), l.CellRow(2));
  l.Open();
  EXPECT_EQ(l.result, fs::weakly_canonical(l.work / "PICS" / "CAT.ANS").string());
}

TEST(ListClicks, WithoutAMouseClicksDoNothing) {
  for (const ListDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    Lists l(d);
    l.ctx.state.mousePresent = false;
    DoubleClickAt(l.host, l.CellColumn(d.cellOfB), l.CellRow(d.cellOfB)).Char(27);
    l.Open();
    EXPECT_EQ(l.result, std::nullopt);
    EXPECT_EQ(l.Highlighted(), d.startCell);
  }
}

}  // namespace
}  // namespace kolbrix
