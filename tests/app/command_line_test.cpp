/*
 * Checks how arguments are joined and searched for switches, which title picture a number selects,
 * and that a help run prints its text and stops. The first two tests call the functions directly
 * with tables of inputs; the last runs the program through ProgramRun and looks at the result, the
 * screen, the files and the unread keys.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "ui/console.h"

namespace kolbrix {
namespace {

using testing::ProgramRun;

TEST(CommandLine, SwitchesAreFoundAnywhereInTheJoinedArguments) {
  struct Case {
    std::vector<std::string> arguments;
    bool help, quick, noMouse, noTimeslice;
  };
  // Arguments are joined without a separator. 79 x's and "/Q" make 81 characters, so the cut
  // leaves only the slash; with 78 x's the line is exactly 80 and the switch survives.
  const std::vector<Case> cases = {
      {{}, false, false, false, false},
      {{"/Q"}, false, true, false, false},
      {{"/q", "/m", "/t"}, false, false, false, false},  // case-sensitive
      {{"A/", "Q"}, false, true, false, false},          // joined to "A/Q"
      {{"ART/QUIET.ANS"}, false, true, false, false},    // inside a file name
      {{"/M/T"}, false, false, true, true},
      {{"/Q", "/?", "/M"}, true, true, true, false},
      {{"x/", "?"}, true, false, false, false},
      {{"/", "T", "pic.ans"}, false, false, false, true},
      {{std::string(79, 'x'), "/Q"}, false, false, false, false},  // cut at 80 characters
      {{std::string(78, 'x'), "/Q"}, false, true, false, false},
  };
  for (const Case& c : cases) {
    const std::string line = JoinCommandLine(c.arguments);
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 80u);
    const CommandLineSwitches s = FindSwitches(line);
    EXPECT_EQ(s.help, c.help);
    EXPECT_EQ(s.quick, c.quick);
    EXPECT_EQ(s.noMouse, c.noMouse);
    EXPECT_EQ(s.noTimeslice, c.noTimeslice);
  }
}

TEST(CommandLine, TitlePictureTable) {
  // The entries are the first and last number of each picture's range: ten numbers for picture 1,
  // nine each for 2 to 5, eight for 6.
  const std::vector<std::pair<int, int>> table = {{0, 1},  {9, 1},  {10, 2}, {18, 2}, {19, 3},
                                                  {27, 3}, {28, 4}, {36, 4}, {37, 5}, {45, 5},
                                                  {46, 6}, {53, 6}};
  for (auto [n, picture] : table) EXPECT_EQ(TitlePictureFor(n), picture) << n;
}

// No line may be longer than 80 characters: the screen check pads by 80 minus the size, which is
// unsigned and would wrap to a huge count.
const std::vector<std::string> kHelp = {
    "",
    "Kolbrix(tm) Command Line Options: ",
    "----------------------------------",
    "Syntax:",
    "  KOLBRIX [switches] <FILENAME.EXT>",
    "",
    "Switches:",
    "  /Q        Load up Quickly, Skipping all Opening Effects",
    "  /M        Disable Mouse Support",
    "  /T        Disable Timeslicing while Idle",
    "  /?        This Help Screen",
    "",
    "FILENAME.EXT - The File you would like to load at Startup",
    "",
    " * Type of File Loaded will be determined by its Extension",
};

TEST(CommandLine, HelpWinsOverEverythingAndExitsWithZero) {
  ProgramRun run;
  // These keys must still be waiting at the end, which proves that none was read.
  run.host.Type("never read");
  const ProgramResult result = run.Run({"/Q", "/?", "/M"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.report, kHelp);
  EXPECT_TRUE(result.errors.empty());
  // Written as console lines from the top of the screen.
  for (std::size_t i = 0; i < kHelp.size(); ++i) {
    std::string row;
    for (int c = 1; c <= 80; ++c) row += char(run.pc.vga.CellAt(c, int(i) + 1).character);
    EXPECT_EQ(row, kHelp[i] + std::string(80 - kHelp[i].size(), ' ')) << i;
  }
  // Nothing else happened: no configuration, no page files, no key read.
  EXPECT_TRUE(run.Files().empty());
  EXPECT_FALSE(run.host.ScriptDone());
}

}  // namespace
}  // namespace kolbrix
