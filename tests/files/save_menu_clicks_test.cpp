// The save command's menus chosen with the mouse: one click on an entry chooses it.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/save_command.h"
#include "files_test_support.h"
#include "support/clicks.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::ClickAt;

TEST(SaveMenuClicks, AClickOnAFormatChoosesIt) {
  // The menu row is 24 in 80x25, the row above it holds the formats beyond the eight.
  const struct {
    int column, row;
    const char* typedAfter;  // keys after the click, before the name
    const char* file;
  } cases[] = {
      {1, 24, "", "PIC.ANS"},    // column 0 of the mouse: out of the editing area's reach
      {25, 24, "", "PIC.BIN"},   // inside "[B]Binary"
      {30, 23, "", "PIC.XB"},    // "[N]XBin" on the row above
      {9, 24, "i", "PIC.ASC"},   // between two entries: nothing, and the key chooses
      {5, 23, "a", "PIC.ANS"},   // on the question: nothing
  };
  for (const auto& c : cases) {
    testing::Harness e;
    e.Start({"/Q"});  // with the mouse
    const fs::path work = testing::EnterWorkDirectory(e);
    e.ctx.config.useSauceInformation = 2;
    ClickAt(e.host, c.column, c.row).Type(c.typedAfter).Type("PIC").Char(13);
    e.Run(SaveCommand);
    EXPECT_TRUE(fs::exists(work / c.file)) << c.column << "," << c.row << " should save " << c.file;
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1);
  }
}

TEST(SaveMenuClicks, TheExeMenuTakesAClickToo) {
  testing::Harness e;
  e.Start({"/Q"});
  const fs::path work = testing::EnterWorkDirectory(e);
  ClickAt(e.host, 75, 24);  // "[X]EXE"
  ClickAt(e.host, 45, 24);  // "[F]Fast INT 29h..."
  e.host.Type("PIC").Char(13);
  e.Run(SaveCommand);
  ASSERT_TRUE(fs::exists(work / "PIC.EXE"));

  testing::Harness dos;  // the same with the DOS write: the programs differ
  dos.Start({"/Q"});
  const fs::path dosWork = testing::EnterWorkDirectory(dos);
  ClickAt(dos.host, 75, 24);
  ClickAt(dos.host, 3, 24);  // "[D]DOS write..."
  dos.host.Type("PIC").Char(13);
  dos.Run(SaveCommand);
  ASSERT_TRUE(fs::exists(dosWork / "PIC.EXE"));
  EXPECT_NE(testing::ReadBytes(work / "PIC.EXE"), testing::ReadBytes(dosWork / "PIC.EXE"));
}

}  // namespace
}  // namespace kolbrix
