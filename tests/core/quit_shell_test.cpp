#include <gtest/gtest.h>

#include "assets/builtin_pictures.h"
#include "core/page_files.h"
#include "state/program_end.h"
#include "core/quit.h"
#include "core/shell.h"
#include "support/program_run.h"

namespace kolbrix {
namespace {

using testing::Harness;
using testing::ProgramRun;
using testing::ReadBytes;
TEST(QuitCommand, YesErasesThePageFilesAndEndsWithZero) {
  ProgramRun run;
  run.host.Type("art").Extended(kScanAltN).Type("4").Char(13).Extended(kScanAltX).Type("y");
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.report.empty());
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(run.Files(), std::vector<std::string>{"KOLBRIX.CFG"});
  EXPECT_TRUE(run.pc.vga.blinkEnabled) << "blinking is back for whoever comes next";
  EXPECT_EQ(run.pc.vga.cursorRow, 22);
  EXPECT_EQ(run.pc.vga.cursorColumn, 0);
  const auto closing = ClosingPicture();
  ASSERT_EQ(closing.size(), 2000u);
  EXPECT_TRUE(std::equal(closing.begin(), closing.end(), run.pc.vga.text.begin()))
      << "the closing picture is on the screen";
  std::string pictureText;
  for (const Cell& cell : closing) pictureText += char(cell.character);
  EXPECT_EQ(run.host.keptScreen, pictureText) << "the host is told to keep it";
}

// A screen that goes with the program (a window) shows the closing picture until a key, a
// click or two seconds; a button still down from before is no click until it was let go.
TEST(QuitCommand, TheClosingPictureIsHeldUntilAKeyAClickOrTwoSeconds) {
  struct Case {
    const char* what;
    uint8_t buttonsBefore;
    std::function<void(HeadlessHost&)> afterYes;
    int64_t heldMillis;
  };
  const Case cases[] = {
      {"nothing", 0, [](HeadlessHost&) {}, 2000},
      {"a key", 0, [](HeadlessHost& h) { h.WaitMillis(500).Type("q"); }, 500},
      {"a click", 0, [](HeadlessHost& h) { h.WaitMillis(700).MouseAt(3, 3, 1); }, 700},
      {"a button held throughout", 1, [](HeadlessHost& h) { h.WaitMillis(700).MouseAt(4, 4, 1); },
       2000},
      {"a button let go, then a click", 1,
       [](HeadlessHost& h) { h.WaitMillis(300).MouseAt(3, 3, 0).WaitMillis(300).MouseAt(3, 3, 2); },
       600},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.host.keepGoesAway = true;
    run.host.MouseAt(3, 3, c.buttonsBefore).Extended(kScanAltX).Type("y");
    c.afterYes(run.host);
    run.host.WaitMillis(10'000);  // more is scripted: the run ends by the hold, not the script
    EXPECT_EQ(run.Run().exitCode, 0) << c.what;
    ASSERT_GE(run.host.keptAtMicros, 0) << c.what;
    const int64_t held = (run.pc.NowMicros() - run.host.keptAtMicros) / 1000;
    EXPECT_NEAR(double(held), double(c.heldMillis), 50.0) << c.what;
  }
}

// The window closed, or a signal, while the closing picture is shown: the program has already
// ended as asked, so the pages the user quit without saving are not made recovery files.
TEST(QuitCommand, GoingAwayDuringTheClosingPictureEndsAsTheQuitDid) {
  ProgramRun run;
  run.host.keepGoesAway = true;
  run.host.Type("art").Extended(kScanAltX).Type("y");  // then the host is gone
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(run.Files(), std::vector<std::string>{"KOLBRIX.CFG"});
}

TEST(QuitCommand, NoReturnsToTheSamePictureWithThePageFiles) {
  Harness h;
  h.Start();
  h.host.Type("keep").Extended(kScanAltX).Type("n");
  h.RunLoop();
  EXPECT_EQ(h.PageText(1, 1, 4), "keep");
  EXPECT_EQ(h.ScreenText(1, 1, 4), "keep");
  EXPECT_EQ(h.ctx.state.cursorColumn, 5);
  EXPECT_EQ(h.ScreenText(24, 1, 30), std::string(30, ' ')) << "the window is drawn over the question";
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(std::filesystem::exists(h.directory.path() / PageFileName(k)));
  EXPECT_EQ(h.host.keptAtMicros, -1) << "no screen is kept while the program goes on";
}

TEST(QuitCommand, QuestionText) {
  Harness h;
  h.Start();
  h.host.Extended(kScanAltX);
  h.RunLoop();
  EXPECT_EQ(h.ScreenText(24, 1, 38), "Are you sure you want to Quit?  Yes  N");
  EXPECT_EQ(h.ScreenAttribute(1, 24), 0x0F);
  EXPECT_EQ(h.ScreenAttribute(3, 24), 0x07);
}

TEST(QuitCommand, ALineAboveTheQuestionCountsThePagesNeverSaved) {
  struct Case {
    const char* what;
    std::function<void(HeadlessHost&)> script;
    std::string line;
  };
  const std::string none(42, ' ');
  const Case cases[] = {
      {"nothing changed", [](HeadlessHost&) {}, none},
      {"one page typed on", [](HeadlessHost& h) { h.Type("art"); },
       "1 page has changes that were never saved"},
      {"two pages", [](HeadlessHost& h) {
         h.Type("a").Extended(kScanAltN).Type("4").Char(13).Extended(kScanAltC).Type("y");
       }, "2 pages have changes that were never saved"},
      {"undone is still changed", [](HeadlessHost& h) { h.Type("a").Extended(kScanAltU); },
       "1 page has changes that were never saved"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Start();
    c.script(h.host);
    h.host.Extended(kScanAltX);
    h.RunLoop();
    EXPECT_EQ(h.ScreenText(23, 1, int(c.line.size())), c.line) << c.what;
    EXPECT_EQ(h.ScreenText(24, 1, 30), "Are you sure you want to Quit?") << c.what;
  }
}

TEST(QuitCommand, APictureLoadedIsSavedUntilItChanges) {
  Harness h;
  std::ofstream(h.directory.path() / "HI.ANS") << "hi";
  h.Start({"/Q", "/M", "HI.ANS"});
  h.host.Extended(kScanAltX).Type("n");
  h.RunLoop();
  EXPECT_EQ(h.ScreenText(23, 1, 6), "      ") << "loaded, nothing to tell";
  h.host.Type("x").Extended(kScanAltX);
  h.RunLoop();
  EXPECT_EQ(h.ScreenText(23, 1, 40), "1 page has changes that were never saved");
}

// Every cell of rows 0..400 differs, so a lost or shifted row shows.
void FillAllRows(PageBuffer& page) {
  for (int r = 0; r <= 400; ++r)
    for (int c = 1; c <= 80; ++c) page.At(c, r) = Cell{uint8_t(r * 7 + c), uint8_t(r % 255 + 1)};
}

struct Shell : Harness {
  PageBuffer before;
  Shell() {
    Start();
    FillAllRows(*ctx.page);
    before = *ctx.page;
    ctx.state.topRow = 100, ctx.state.cursorRow = 10, ctx.state.cursorColumn = 33;
  }
};

class WatchingHost : public HeadlessHost {
 public:
  std::function<void()> duringInterpreter;
  bool RunInterpreter(const std::string& program, const std::string& directory) override {
    HeadlessHost::RunInterpreter(program, directory);
    if (duringInterpreter) duringInterpreter();
    return true;
  }
};

TEST(DosShell, RoundTripKeepsAllRowsAndRemovesTheSwapFile) {
  testing::TempDirectory directory;
  WatchingHost host;
  Pc pc(host, directory.path());
  Context ctx(pc);
  StartUp(ctx, {"/Q", "/M"});
  FillAllRows(*ctx.page);
  const PageBuffer before = *ctx.page;
  ctx.state.topRow = 100, ctx.state.cursorRow = 10, ctx.state.cursorColumn = 33;
  ctx.pc.vga.WriteDac(1, 10, 20, 30);
  std::string message;
  std::uintmax_t swapSize = 0;
  host.duringInterpreter = [&] {
    for (int c = 1; c <= 34; ++c) message += char(pc.vga.CellAt(c, 1).character);
    swapSize = std::filesystem::file_size(directory.path() / "KOLBRIX.SWP");
    EXPECT_EQ(pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42})) << "the default colours";
  };
  host.Extended(kScanAltJ);
  try {
    MainLoop(ctx);
  } catch (const ScriptExhausted&) {
  }
  ASSERT_EQ(host.interpreterRuns.size(), 1u);
  EXPECT_EQ(host.interpreterRuns[0], *FindCommandInterpreter(pc.dos));
  EXPECT_EQ(message, "\xFE Type 'EXIT' to Return to Kolbrix");
  EXPECT_EQ(swapSize, 64160u);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "KOLBRIX.SWP"));
  for (int r = 0; r <= 400; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(ctx.page->At(c, r), before.At(c, r)) << r << "," << c;
  EXPECT_EQ(ctx.page->At(1, 401), kBlankCell);
  EXPECT_EQ(ctx.state.topRow, 1);
  EXPECT_EQ(ctx.state.cursorRow, 1);
  EXPECT_EQ(ctx.state.cursorColumn, 1);
  EXPECT_EQ(pc.vga.ReadDac(1), (std::array<uint8_t, 3>{10, 20, 30})) << "the user's colours again";
  EXPECT_FALSE(pc.vga.blinkEnabled);
  EXPECT_EQ(pc.vga.CellAt(1, 1), before.At(1, 1)) << "the picture is drawn again";
}

TEST(DosShell, PageSurvivesTheInterpreterRemovingTheSwapFile) {
  testing::TempDirectory directory;
  WatchingHost host;
  Pc pc(host, directory.path());
  Context ctx(pc);
  StartUp(ctx, {"/Q", "/M"});
  FillAllRows(*ctx.page);
  const PageBuffer before = *ctx.page;
  host.duringInterpreter = [&] { std::filesystem::remove(directory.path() / "KOLBRIX.SWP"); };
  host.Extended(kScanAltJ);
  try {
    MainLoop(ctx);
  } catch (const ScriptExhausted&) {
  }
  ASSERT_EQ(host.interpreterRuns.size(), 1u);
  for (int r = 0; r <= 400; ++r) ASSERT_EQ(ctx.page->At(9, r), before.At(9, r)) << r;
}

TEST(DosShell, WithoutAnInterpreterNothingRuns) {
  Shell h;
  h.ctx.state.swapAvailable = false;
  h.host.Extended(kScanAltJ);
  h.RunLoop();
  EXPECT_TRUE(h.host.interpreterRuns.empty());
  EXPECT_EQ(h.ctx.page->At(80, 400), h.before.At(80, 400));
  EXPECT_FALSE(std::filesystem::exists(h.directory.path() / "KOLBRIX.SWP"));
}

TEST(DosShell, ReturnsToTheSameVideoMode) {
  Shell h;
  h.host.Extended(kScanAltM).Extended(kScanAltM).Extended(kScanAltJ);
  h.RunLoop();
  EXPECT_EQ(h.ctx.state.videoMode, 3);
  EXPECT_EQ(h.pc.vga.columns, 132);
  EXPECT_EQ(h.ctx.page->At(80, 400), h.before.At(80, 400));
}

TEST(CommandInterpreter, ComspecThenShellThenBinSh) {
  struct Case {
    std::optional<std::string> comspec, shell, path;
    const char* found;
  };
  const Case cases[] = {
      {"/bin/true", "/bin/false", "/bin", "/bin/true"},
      {"C:\\COMMAND.COM", "/bin/false", "/bin", "/bin/false"},  // not a program here
      {std::nullopt, "", "/bin", "/bin/sh"},
      {"true", std::nullopt, "/nonexistent:/bin", "/bin/true"},  // a bare name goes along PATH
      {"/tmp", std::nullopt, "/bin", "/bin/sh"},                 // a directory is no program
  };
  for (const Case& c : cases) {
    Dos dos(std::filesystem::temp_directory_path());
    dos.SetEnvironment("COMSPEC", c.comspec);
    dos.SetEnvironment("SHELL", c.shell);
    dos.SetEnvironment("PATH", c.path);
    EXPECT_EQ(FindCommandInterpreter(dos), c.found) << c.comspec.value_or("(no COMSPEC)");
  }
}

}  // namespace
}  // namespace kolbrix
