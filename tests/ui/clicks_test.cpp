#include "ui/clicks.h"

#include <gtest/gtest.h>

#include "support/clicks.h"
#include "support/harness.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/menu_entries.h"
#include "ui/mouse.h"

namespace kolbrix {
namespace {

using testing::ClickAt;

TEST(MenuEntries, AnEntryRunsFromItsBracketToItsLastCharacter) {
  // Shown from column 3: "Menu: [A]Ansi   [B]Bin  [ENTER]Place"
  constexpr char kMenu[] = "|15Men|07u: |08[|15A|08]|07Ansi   |08[|15B|08]|07Bin  "
                           "|08[|15ENTER|08]|07Place";
  const struct {
    int column;
    const char* entry;
  } cases[] = {
      {2, ""},  {3, ""},  {8, ""},        // before the menu, on its title
      {9, "A"}, {11, "A"}, {15, "A"},     // "[A]Ansi": columns 9..15
      {16, ""}, {18, ""},                 // the blanks between entries
      {19, "B"}, {24, "B"}, {25, ""},
      {27, "ENTER"}, {38, "ENTER"}, {39, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MenuEntryAt(kMenu, 3, c.column), c.entry) << "column " << c.column;
}

struct YesNo : testing::Harness {
  YesNo() { Start({"/Q"}); }  // with the mouse
  bool answer = false;
  bool returned = false;
  // The question at column 20 of row 10: " Yes " on 20..24, " No " on 25..28.
  void Ask() {
    Run([&](Context& c) {
      GotoCell(c, 20, 10);
      answer = AskYesNo(c, kAskPlain, kAskHighlight);
      returned = true;
    });
  }
};

TEST(AskYesNo, AClickOnAnAnswerGivesIt) {
  const struct {
    int column, row;
    bool returned, answer;
  } cases[] = {
      {20, 10, true, true},  {24, 10, true, true},  {25, 10, true, false}, {28, 10, true, false},
      {19, 10, false, false}, {29, 10, false, false}, {22, 9, false, false}, {22, 11, false, false},
  };
  for (const auto& c : cases) {
    YesNo q;
    ClickAt(q.host, c.column, c.row);
    q.Ask();
    EXPECT_EQ(q.returned, c.returned) << c.column << "," << c.row;
    if (c.returned) {
      EXPECT_EQ(q.answer, c.answer) << c.column << "," << c.row;
    }
  }
}

TEST(AskYesNo, KeysStillAnswerAfterAMissAndAClickWaitsForTheButtonToComeUp) {
  YesNo q;
  ClickAt(q.host, 40, 10).Char('n');
  q.Ask();
  EXPECT_TRUE(q.returned);
  EXPECT_FALSE(q.answer);

  YesNo held;
  held.host.WaitRetraces(1).MouseAt(25 - 1, 10 - 1, 1).WaitRetraces(40).MouseAt(0, 0, 0);
  held.Ask();
  EXPECT_FALSE(held.answer);
  EXPECT_FALSE(PrimaryDown(held.ctx));  // the quit question would leave a block to start
}

// A host that, as the terminal's, brings one change of the buttons each time it is asked.
class OneChangeAHost : public Host {
 public:
  std::vector<uint8_t> buttons;  // the states still to come, one a call
  void Present(const Pc&) override {}
  void WaitForRetrace(Pc& pc) override { Step(pc); }
  void PumpInput(Pc& pc, InputWait) override { Step(pc); }
  void Sleep(Pc& pc, int) override { Step(pc); }
  void Tone(int, int) override {}
  bool RunInterpreter(const std::string&, const std::string&) override { return false; }
  int ShowPixels(const PixelImage&, int) override { return 1; }
  void EndPixels() override {}
  void SetTitle(const std::string&, bool) override {}
  void CopyOut(const std::string&) override {}
  bool KeepScreen(const Pc&) override { return false; }
  void Close() override {}

 private:
  void Step(Pc& pc) {
    if (step_ < buttons.size()) pc.mouse.buttons = buttons[step_++];
  }
  std::size_t step_ = 0;
};

TEST(Clicks, PressesBetweenTwoLooksAreCountedNotLost) {
  const struct {
    std::vector<uint8_t> states;  // brought by the host between the dialog's two looks
    bool clicked, twice;
  } cases[] = {
      {{1, 0}, true, false},        // a click over before the dialog looked
      {{1, 0, 1, 0}, true, true},   // a whole double click meanwhile
      {{2, 0}, false, false},       // the secondary button
      {{0, 0}, false, false},
  };
  for (const auto& c : cases) {
    testing::TempDirectory directory;
    OneChangeAHost host;
    Pc pc(host, directory.path());
    Context ctx(pc);
    ctx.state.mousePresent = true;
    Clicks clicks(ctx);
    host.buttons = c.states;
    for (std::size_t i = 0; i < c.states.size(); ++i) pc.WaitRetrace();  // the dialog's drawing
    const auto click = clicks.Take();
    EXPECT_EQ(click.has_value(), c.clicked) << c.states.size() << " states";
    if (click) {
      EXPECT_EQ(click->twice, c.twice) << c.states.size() << " states";
    }
  }
}

TEST(Clicks, TheAreaTheDialogFoundComesBack) {
  YesNo q;
  SetEditingMouseArea(q.ctx);
  {
    Clicks clicks(q.ctx);
    MoveMouse(q.ctx, 0, 0);
    EXPECT_EQ(MouseColumn(q.ctx), 0);  // the editing area keeps column 0 from the pointer
  }
  EXPECT_EQ(MouseColumn(q.ctx), 1);
  MoveMouse(q.ctx, 90, 90);
  EXPECT_EQ(MouseColumn(q.ctx), 80);
  EXPECT_EQ(MouseRow(q.ctx), q.ctx.state.editRows);
}

}  // namespace
}  // namespace kolbrix
