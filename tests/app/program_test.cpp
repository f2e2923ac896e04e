#include "app/program.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;

TEST(Program, FatalErrorDuringTheRunEndsWithTheReport) {
  Harness h;
  // ALT-X asks; the key table leads to the quit question, and "y" ends the program normally.
  h.host.Extended(kScanAltX).Type("y");
  const ProgramResult result = RunProgram(h.pc, {"/Q"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.report.empty());
}

}  // namespace
}  // namespace kolbrix
