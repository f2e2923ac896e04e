#include "config/config_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/program.h"
#include "state/program_end.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
using testing::ReadBytes;

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const std::vector<uint8_t> kDefaults = {0x05, 0x01, 0x01, 0x01, 0x01, 0x01,
                                        0x01, 0x44, 0x00, 0x03, 0x00, 0x01};

TEST(ConfigFile, FirstStartCreatesTheDefaults) {
  Harness h;
  h.ctx.config.tabJumpLength = 9;  // whatever the record held, the new file has the defaults
  LoadConfig(h.ctx);
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG"), kDefaults);
  EXPECT_EQ(h.ctx.config.tabJumpLength, 5);
  EXPECT_EQ(h.ctx.config.ansiLineLength, 68);
}

TEST(ConfigFile, StartUpReadsItAndUsesChangedBytesUnchanged) {
  Harness h;
  std::vector<uint8_t> bytes = kDefaults;
  bytes[0] = 12;    // tab jump
  bytes[4] = 0;     // no confirmation to clear
  bytes[5] = 0x80;  // beeps: any non-zero byte counts as on
  bytes.push_back(0xEE);  // a longer file: only the first record is read
  WriteBytes(h.directory.path() / "KOLBRIX.CFG", bytes);
  h.Start();
  EXPECT_EQ(h.ctx.config.tabJumpLength, 12);
  EXPECT_EQ(h.ctx.config.confirmToClearPage, 0);
  EXPECT_EQ(h.ctx.config.systemBeeps, 0x80);
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG").size(), 13u);
}

TEST(ConfigFile, FindsTheFileInAnyLetterCase) {
  Harness h;
  std::vector<uint8_t> bytes = kDefaults;
  bytes[0] = 3;
  WriteBytes(h.directory.path() / "kolbrix.cfg", bytes);
  LoadConfig(h.ctx);
  EXPECT_EQ(h.ctx.config.tabJumpLength, 3);
  h.ctx.config.tabJumpLength = 7;
  SaveConfig(h.ctx);
  EXPECT_EQ(ReadBytes(h.directory.path() / "kolbrix.cfg")[0], 7);
  EXPECT_FALSE(std::filesystem::exists(h.directory.path() / "KOLBRIX.CFG"));
}

TEST(ConfigFile, SaveWritesTheRecord) {
  Harness h;
  h.ctx.config.useSauceInformation = 2;
  h.ctx.config.leftHandedMouse = 1;
  SaveConfig(h.ctx);
  std::vector<uint8_t> expected = kDefaults;
  expected[9] = 2, expected[10] = 1;
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG"), expected);
}

TEST(ConfigFile, ADamagedFileIsKeptAsideAndTheDefaultsTakeItsPlace) {
  Harness h;
  h.ctx.config.tabJumpLength = 9;
  WriteBytes(h.directory.path() / "KOLBRIX.CFG", {5, 1, 1});
  EXPECT_EQ(LoadConfig(h.ctx), "damaged, kept as KOLBRIX.CFG.BAD; defaults used");
  EXPECT_EQ(h.ctx.config.tabJumpLength, 5);
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG"), kDefaults);
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG.BAD"), (std::vector<uint8_t>{5, 1, 1}));
}

TEST(ConfigFile, ADamagedFileNoLongerStopsTheStart) {
  Harness h;
  WriteBytes(h.directory.path() / "KOLBRIX.CFG", {1, 2, 3});
  // The start comes up and waits on the line's key.
  EXPECT_THROW(h.Start(), ScriptExhausted);
  EXPECT_EQ(h.ScreenText(h.ctx.state.editRows, 1, 80),
            "Configuration: damaged, kept as KOLBRIX.CFG.BAD; defaults used - press a key    ")
      << "the whole line";
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG"), kDefaults);
  EXPECT_TRUE(std::filesystem::exists(h.directory.path() / "KOLBRIX.CFG.BAD"));
}

TEST(ConfigFile, UnreadableNameIsAccessDenied) {
  Harness h;
  std::filesystem::create_directory(h.directory.path() / "KOLBRIX.CFG");
  try {
    LoadConfig(h.ctx);
    FAIL() << "a directory was read as the configuration";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, 5);
  }
}

}  // namespace
}  // namespace kolbrix
