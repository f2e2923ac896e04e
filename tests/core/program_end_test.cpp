#include <gtest/gtest.h>

#include "core/fatal_error_report.h"
#include "state/program_end.h"
#include "core/quit.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
TEST(FatalErrorReport, WritesTheReportInTextModeThreeAndEndsWithOne) {
  Harness h;
  h.pc.vga.SetVesaMode(0x10A);
  h.pc.vga.WriteDac(1, 63, 63, 0);
  ExitStatus status{100, true, {}, {}};
  const auto lines = FatalErrorReport(h.ctx, status);
  EXPECT_EQ(status.code, 1);
  EXPECT_FALSE(status.fatal);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6], "Error Type = Disk read error ");
  // The lines go through the console from the top: the address line is long enough to wrap.
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += h.ScreenText(row);
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = screen.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  EXPECT_EQ(h.ScreenText(1, 1, 46), "Attention!! Kolbrix has come across an error! ");
  EXPECT_EQ(h.pc.vga.columns, 80);
  EXPECT_EQ(h.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{0, 0, 42}));
}

TEST(FatalErrorReport, NormalEndShowsNothingAndKeepsTheCode) {
  Harness h;
  h.pc.vga.CellAt(1, 1).character = 'k';
  ExitStatus status{0, false, {}, {}};
  EXPECT_TRUE(FatalErrorReport(h.ctx, status).empty());
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(h.ScreenText(1, 1, 1), "k");
}

TEST(FatalErrorReport, UnknownNumbersAreStillNamed) {
  EXPECT_EQ(ErrorText(203), "Heap overflow error ");
  EXPECT_EQ(ErrorText(216), "Unknown error 216 ");
}

TEST(Quit, NoReturnsToTheSamePicture) {
  Harness h;
  h.Start();
  h.ctx.state.cursorColumn = 9;
  h.host.Extended(kScanAltX).Type("n");
  h.RunLoop();
  EXPECT_EQ(h.ctx.state.cursorColumn, 9);
  ASSERT_FALSE(h.pc.Tones().empty());
  EXPECT_EQ(h.pc.Tones().back().frequency, 1000);
}

TEST(Quit, YesEndsWithExitCodeZero) {
  Harness h;
  h.Start();
  h.host.Extended(kScanAltX).Char(13);
  EXPECT_THROW(h.RunLoop(), ProgramExit);
}

}  // namespace
}  // namespace kolbrix
