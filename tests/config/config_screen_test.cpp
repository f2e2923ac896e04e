#include "config/config_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/picture_data.h"
#include "config/message_panel.h"
#include "state/program_end.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
using testing::ReadBytes;
using Bytes = std::vector<uint8_t>;

const Bytes kDefaults = {0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x44, 0x00, 0x03, 0x00, 0x01};

std::filesystem::path ConfigFile(const Harness& h) { return h.directory.path() / "KOLBRIX.CFG"; }

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool ScratchFileLeft(const Harness& h) {
  for (const auto& entry : std::filesystem::directory_iterator(h.directory.path())) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    if (name == "config.adf") return true;
  }
  return false;
}

// "\r" is Enter and "\x1B" Esc; every case ends with Esc, which saves.
struct OptionCase {
  const char* what;
  std::string keys;
  Bytes expected;
};

Bytes With(std::initializer_list<std::pair<int, uint8_t>> changes) {
  Bytes bytes = kDefaults;
  for (auto [at, value] : changes) bytes[std::size_t(at)] = value;
  return bytes;
}

class ConfigOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ConfigOptions, KeysChangeTheRecordAndEscStoresIt) {
  Harness h;
  h.host.Type(GetParam().keys + "\x1B");
  h.Run(ConfigScreen);
  EXPECT_TRUE(h.host.ScriptDone());
  EXPECT_EQ(ReadBytes(ConfigFile(h)), GetParam().expected);
  EXPECT_EQ(h.ctx.config.Bytes(), (ConfigRecord::FromBytes([&] {
              std::array<uint8_t, 12> a{};
              std::copy(GetParam().expected.begin(), GetParam().expected.end(), a.begin());
              return a;
            }()).Bytes()));
  EXPECT_FALSE(ScratchFileLeft(h));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigOptions,
    ::testing::Values(
        OptionCase{"nothing", "", kDefaults},
        OptionCase{"tab jump", "112\r", With({{0, 12}})},
        OptionCase{"tab jump zero", "10\r", With({{0, 0}})},
        OptionCase{"tab jump Esc keeps it", "13\x1B", kDefaults},
        OptionCase{"tab jump empty keeps it", "1\r", kDefaults},
        OptionCase{"tab jump two digits at most", "1123\r", With({{0, 12}})},
        OptionCase{"line length", "899\r", With({{7, 99}})},
        OptionCase{"sort", "2", With({{1, 0}})},
        OptionCase{"deletion", "3", With({{2, 0}})},
        OptionCase{"overwrite", "4", With({{3, 0}})},
        OptionCase{"clear page", "5", With({{4, 0}})},
        OptionCase{"beeps twice", "66", kDefaults},
        OptionCase{"saving method", "7", With({{6, 2}})},
        OptionCase{"saving method twice", "77", With({{6, 3}})},
        OptionCase{"saving method round", "777", kDefaults},
        OptionCase{"80th column", "9", With({{8, 1}})},
        OptionCase{"sauce", "A", With({{9, 1}})},
        OptionCase{"sauce lower case", "aa", With({{9, 2}})},
        OptionCase{"sauce round", "aaa", kDefaults},
        OptionCase{"left handed", "b", With({{10, 1}})},
        OptionCase{"wrap", "c", With({{11, 0}})},
        OptionCase{"capital B and C", "BC", With({{10, 1}, {11, 0}})},
        OptionCase{"other keys", "0DZs !", kDefaults}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
      return name;
    });

TEST(ConfigScreen, ValuesFromTheFileAreUsedAsTheyAre) {
  Harness h;
  // An on/off byte of 2 flips bit 0 only; a saving method out of range steps to 1.
  WriteBytes(ConfigFile(h), {0x05, 0x02, 0x01, 0x01, 0x01, 0x01, 0x09, 0x44, 0x00, 0x00, 0x00, 0x01});
  h.host.Type("27A\x1B");
  h.Run(ConfigScreen);
  EXPECT_EQ(ReadBytes(ConfigFile(h)),
            (Bytes{0x05, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x44, 0x00, 0x01, 0x00, 0x01}));
}

struct ShownValue {
  int row;
  std::string text;
};

TEST(ConfigScreen, ShowsTheValuesOverThePicture) {
  Harness h;
  WriteBytes(ConfigFile(h), {0x07, 0x00, 0x05, 0x01, 0x01, 0x00, 0x02, 0x50, 0x01, 0x02, 0x01, 0x00});
  h.Run(ConfigScreen);  // still on the screen when the script runs out
  const std::vector<ShownValue> shown = {
      {8, "07 Spaces "},        {9, "Disabled"},  {10, "Enabled "}, {11, "Enabled "},
      {12, "Enabled "},         {13, "Disabled"}, {14, "Home Cursor "},
      {15, "80 Characters "},   {16, "Enabled "}, {17, "Disabled"}, {18, "Enabled "},
      {19, "Disabled"}};
  for (const auto& [row, text] : shown) {
    EXPECT_EQ(h.ScreenText(row, 64, int(text.size())), text) << row;
    EXPECT_EQ(h.ScreenAttribute(64, row), 0x0F) << row;
  }
  EXPECT_EQ(h.ScreenText(8, 8, 18), "1> Tab Jump Length");
  EXPECT_FALSE(h.pc.vga.blinkEnabled);
  EXPECT_TRUE(h.pc.vga.CursorHidden());
  EXPECT_FALSE(ScratchFileLeft(h));
}

TEST(ConfigScreen, AValueOutOfItsChoicesShowsNothing) {
  Harness h;
  WriteBytes(ConfigFile(h), {0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x07, 0x44, 0x00, 0x09, 0x00, 0x01});
  h.Run(ConfigScreen);
  EXPECT_EQ(h.ScreenText(14, 64, 12), std::string(12, ' '));
  EXPECT_EQ(h.ScreenText(17, 64, 8), std::string(8, ' '));
}

TEST(ConfigScreen, UnsavedChangesAreDroppedOnEntry) {
  Harness h;
  h.ctx.config.tabJumpLength = 40;  // changed in memory, never saved
  h.host.Char(27);
  h.Run(ConfigScreen);
  EXPECT_EQ(ReadBytes(ConfigFile(h)), kDefaults);
  EXPECT_EQ(h.ctx.config.tabJumpLength, 5);
}

TEST(ConfigScreen, EscWritesTheFileEvenWhenNothingChanged) {
  Harness h;
  Bytes longer = kDefaults;
  longer.push_back(0xEE);  // a file written elsewhere; leaving writes the record afresh
  WriteBytes(ConfigFile(h), longer);
  h.host.Char(27);
  h.Run(ConfigScreen);
  EXPECT_EQ(ReadBytes(ConfigFile(h)), kDefaults);
}

TEST(ConfigScreen, AltSSavesAtOnceWithAMessageAndKeysTypedMeanwhileFollowIt) {
  Harness h;
  // The wait keeps the script going through the message's two seconds.
  h.host.Type("2").Together({{0, kScanAltS}, {'3', 0}, {'4', 0}}).WaitMillis(3000);
  h.Run(ConfigScreen);  // the script ends on the screen: only ALT-S has written the file
  EXPECT_EQ(ReadBytes(ConfigFile(h)), With({{1, 0}}));
  // The host held the keys typed with ALT-S until the program looked for keys again.
  EXPECT_EQ(h.ctx.config.confirmOnDeletion, 0);
  EXPECT_EQ(h.ctx.config.confirmOnOverwrite, 0);
  ASSERT_EQ(h.pc.Tones().size(), 1u);
  EXPECT_EQ(h.pc.Tones()[0].frequency, 1000);
  EXPECT_GE(h.pc.NowMicros(), 2'000'000);
  // The two seconds are spent showing the message, not the screen from before it.
  ASSERT_FALSE(h.host.presentedAtSleep.empty());
  EXPECT_NE(h.host.presentedAtSleep.front().find("Configuration File Saved"), std::string::npos);
  // The message is gone again: the screen is as before.
  EXPECT_EQ(h.ScreenText(9, 64, 8), "Disabled");
  EXPECT_EQ(h.ScreenText(13, 8, 14), "6> System Beep");
}

TEST(ConfigScreen, AFileThatCannotBeWrittenIsSaidSoAndKept) {
  Harness h;
  h.pc.dos.WriteProtect("KOLBRIX.CFG");
  h.host.Type("2").Extended(kScanAltS);
  h.Run(ConfigScreen);  // waits on the failure line's key
  EXPECT_EQ(h.ScreenText(25, 1, 51), "Not saved: cannot write KOLBRIX.CFG: Permission den");
  EXPECT_EQ(ReadBytes(ConfigFile(h)), kDefaults);
}

TEST(ConfigScreen, LowerCaseSDoesNotSave) {
  Harness h;
  WriteBytes(ConfigFile(h), kDefaults);
  h.host.Type("2s");
  h.Run(ConfigScreen);
  EXPECT_EQ(ReadBytes(ConfigFile(h)), kDefaults);
  EXPECT_TRUE(h.pc.Tones().empty());
}

TEST(ConfigScreen, MessagePanelCells) {
  Harness h;
  MessagePanel(h.ctx, 17, 9, 3);
  EXPECT_EQ(h.ScreenText(9, 17, 43), std::string(5, ' ') + std::string(38, '\xDC'));
  EXPECT_EQ(h.ScreenAttribute(22, 9), 0x08);
  EXPECT_EQ(h.ScreenText(12, 17, 3), "\xDE\xDE\xB1");
  EXPECT_EQ(h.ScreenAttribute(19, 12), 0x7F);
  EXPECT_EQ(h.ScreenAttribute(20, 12), 0x7F);  // the inner area: light grey
  EXPECT_EQ(h.ScreenText(12, 62, 3), "\xB0\xDD\xDD");
  EXPECT_EQ(h.ScreenText(17, 17, 49), std::string(5, ' ') + std::string(38, '\xDF') + "      ");
}

TEST(ConfigScreen, AltKFromTheEditorTakesEffectAtOnce) {
  Harness h;
  h.Start();
  h.host.Extended(kScanAltK).Type("19\r\x1B").Char(9).Type("x");
  h.RunLoop();
  EXPECT_EQ(h.ctx.config.tabJumpLength, 9);
  EXPECT_EQ(ReadBytes(ConfigFile(h))[0], 9);
  EXPECT_EQ(h.PageText(1, 1, 11), "         x ");
  EXPECT_FALSE(h.pc.vga.blinkEnabled);
  EXPECT_FALSE(ScratchFileLeft(h));
}

// The screen is text mode 3 in every layout; the layout it was opened in comes back, the cursor
// and the view where they were.
TEST(ConfigScreen, EveryLayoutComesBackWithTheCursorInPlace) {
  for (int layouts = 0; layouts < 4; ++layouts) {
    Harness h;
    h.Start({"/Q", "/M"});
    for (int i = 0; i < layouts; ++i) h.host.Extended(kScanAltM);
    h.host.Type("ab").Extended(kScanDown).Extended(kScanDown).Extended(kScanAltK).Char(27);
    h.RunLoop();
    const EditorState& s = h.ctx.state;
    EXPECT_EQ(s.videoMode, layouts + 1);
    EXPECT_EQ(h.pc.vga.columns, s.screenColumns) << layouts;
    EXPECT_EQ(h.pc.vga.rows, s.editRows + 1) << layouts;
    EXPECT_EQ(h.pc.vga.NineDotCells(), layouts == 1) << layouts;  // 720 dots in 80x50 only
    EXPECT_EQ(s.cursorColumn, 3) << layouts;
    EXPECT_EQ(s.cursorRow, 3) << layouts;
    EXPECT_EQ(h.ScreenText(1, 1, 2), "ab") << layouts;
    EXPECT_NE(h.ScreenText(s.StatusRow()), std::string(s.screenColumns, ' ')) << layouts;
  }
}

// The scratch picture has a folder of its own: the user's config.adf is neither written over
// nor erased; with no folder to be had, the screen ends with the report.
TEST(ConfigScreen, TheScratchFileLeavesTheUsersOwnAlone) {
  Harness h;
  { std::ofstream(h.directory.path() / "config.adf") << "mine"; }
  h.host.Char(27);
  h.Run(ConfigScreen);
  EXPECT_EQ(testing::ReadText(h.directory.path() / "config.adf"), "mine");
  EXPECT_FALSE(std::filesystem::exists(*h.pc.dos.ScratchPath("config.adf")));
}

TEST(ConfigScreen, NoScratchFolderEndsWithTheReport) {
  Harness h;
  const testing::EnvironmentSet nowhere("TMPDIR", "/nonexistent/kolbrix");
  EXPECT_THROW(h.Run(ConfigScreen), FatalError);
}

TEST(ConfigScreen, PictureIsAFullAdfScreen) {
  EXPECT_EQ(picture_data::ConfigScreen().size(), 8289u);
}

}  // namespace
}  // namespace kolbrix
