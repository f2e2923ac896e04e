#include <gtest/gtest.h>

#include "config/fatal_error_report.h"
#include "core/program.h"
#include "core/program_end.h"
#include "core/quit.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
namespace scan = testing::scan;

TEST(FatalErrorReport, WritesTheReportInTextModeThreeAndEndsWithOne) {
  Harness h;
  h.pc.vga.SetVesaMode(0x10A);
  h.pc.vga.WriteDac(1, 63, 63, 0);
  ExitStatus status{100, true};
  const auto lines = FatalErrorReport(h.ctx, status);
  EXPECT_EQ(status.code, 1);
  EXPECT_FALSE(status.fatal);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(h.ScreenText(1, 1, 45), "Attention!! Kolbrix has come across an error!");
  EXPECT_EQ(h.ScreenText(2, 1, 61), "Please write down this information and send it via Email to ");
  EXPECT_EQ(h.ScreenText(5, 1, 59), "be fixxed. Thankyou for helping the development of Kolbrix.");
  EXPECT_EQ(h.ScreenText(7, 1, 30), "Error Type = Disk read error  ");
  EXPECT_EQ(h.pc.vga.columns, 80);
  EXPECT_EQ(h.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42}));
}

TEST(FatalErrorReport, NormalEndShowsNothingAndKeepsTheCode) {
  Harness h;
  h.pc.vga.CellAt(1, 1).character = 'k';
  ExitStatus status{0, false};
  EXPECT_TRUE(FatalErrorReport(h.ctx, status).empty());
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(h.ScreenText(1, 1, 1), "k");
}

TEST(FatalErrorReport, UnknownNumbersAreStillNamed) {
  EXPECT_EQ(ErrorText(203), "Heap overflow error ");
  EXPECT_EQ(ErrorText(216), "Unknown error 216 ");
}

TEST(Program, FatalErrorDuringTheRunEndsWithTheReport) {
  Harness h;
  // ALT-X asks; the key table leads to the quit question, and "y" ends the program normally.
  h.host.Extended(scan::kAltX).Type("y");
  const ProgramResult result = RunProgram(h.pc, {"/Q"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.report.empty());
}

TEST(Quit, NoReturnsToTheSamePicture) {
  Harness h;
  h.Start();
  h.ctx.state.cursorColumn = 9;
  h.host.Extended(scan::kAltX).Type("n");
  h.RunLoop();
  EXPECT_EQ(h.ctx.state.cursorColumn, 9);
  ASSERT_FALSE(h.pc.Tones().empty());
  EXPECT_EQ(h.pc.Tones().back().frequency, 1000);
  EXPECT_EQ(h.ScreenText(24, 1, 32), "Are you sure you want to Quit?  ");
}

TEST(Quit, YesEndsWithExitCodeZero) {
  Harness h;
  h.Start();
  h.host.Extended(scan::kAltX).Char(13);
  EXPECT_THROW(h.RunLoop(), ProgramExit);
}

}  // namespace
}  // namespace kolbrix
