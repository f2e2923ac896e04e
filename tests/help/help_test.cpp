#include "help/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/picture_data.h"
#include "state/program_end.h"
#include "help/help_pages.h"
#include "help/help_topics.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

using testing::Harness;
// A key as the script types it: an ordinary character, or an extended key's scan code.
struct Key {
  uint8_t character;
  uint8_t scan;
};
Key Plain(char c) { return {uint8_t(c), 0}; }
Key Ext(uint8_t s) { return {0, s}; }

// Each key comes a moment after the last, as a person pages: the help drops keys that arrive
// while it draws a page.
void Type(Harness& h, const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    h.host.WaitMillis(100);
    if (k.character != 0) {
      h.host.Char(k.character);
    } else {
      h.host.Extended(k.scan);
    }
  }
}

// The page the help shows: the number its indicator names.
int ShownPage(const Harness& h) {
  const std::string text = h.ScreenText(6, 15, 6);
  return std::stoi(text.substr(0, text.find('/')));
}

bool ScratchFileLeft(const Harness& h) {
  return std::filesystem::exists(*h.pc.dos.ScratchPath(kHelpScratchName));
}

struct PagingCase {
  const char* what;
  std::vector<Key> keys;
  int page;
};

class HelpPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(HelpPaging, KeysChooseThePage) {
  Harness h;
  Type(h, GetParam().keys);
  h.Run(Help);  // ends where the script ends, still inside the help
  EXPECT_EQ(ShownPage(h), GetParam().page);
  EXPECT_FALSE(ScratchFileLeft(h));
}

std::vector<Key> Repeat(Key key, int n) { return std::vector<Key>(std::size_t(n), key); }

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpPaging,
    ::testing::Values(
        PagingCase{"entry", {}, 1},
        PagingCase{"PgUp on page 1", {Ext(kScanPgUp)}, 1},
        PagingCase{"PgDn", {Ext(kScanPgDn)}, 2},
        PagingCase{"Down and Right", {Ext(kScanDown), Ext(kScanRight)}, 3},
        PagingCase{"Up and Left back",
                   {Ext(kScanPgDn), Ext(kScanPgDn), Ext(kScanPgDn), Ext(kScanUp),
                    Ext(kScanLeft)},
                   2},
        PagingCase{"PgDn stops at 26", Repeat(Ext(kScanPgDn), 30), 26},
        PagingCase{"ALT-B", {Ext(kScanAltB)}, 2},
        PagingCase{"ALT-H", {Ext(kScanAltH)}, 8},
        PagingCase{"ALT-X", {Ext(kScanAltX)}, 19},
        PagingCase{"ALT-A is the front page", {Ext(kScanAltS), Ext(kScanAltA)}, 1},
        PagingCase{"ALT-Z is default palette and font", {Ext(kScanAltZ)}, 20},
        PagingCase{"ALT-minus is drag colours", {Ext(kScanAltMinus)}, 21},
        PagingCase{"ALT-T and ALT-W are the drawing tools", {Ext(kScanAltT)}, 23},
        PagingCase{"ALT-W", {Ext(kScanAltW)}, 23},
        PagingCase{"ALT-Q is drawing with them", {Ext(kScanAltQ)}, 24},
        PagingCase{"ALT-K has no page", {Ext(kScanAltK), Ext(kScanAltO)}, 1},
        // Characters whose codes equal the scan codes of ALT and cursor keys are no such keys.
        PagingCase{"characters do nothing",
                   {Plain(' '), Plain('0'), Plain('&'), Plain('P'), Plain('M'), Plain('p')},
                   1},
        PagingCase{"H after PgDn does nothing", {Ext(kScanPgDn), Plain('H')}, 2}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
      return name;
    });

TEST(Help, EntryShowsTheFrontPageInItsOwnScreen) {
  Harness h;
  h.pc.vga.SetBlink(true);
  h.Run(Help);
  EXPECT_EQ(h.ScreenText(6, 5, 9), "Help Page");
  EXPECT_EQ(h.ScreenText(6, 15, 5), "1/26 ");
  EXPECT_EQ(h.ScreenAttribute(15, 6), 0x01);
  EXPECT_EQ(h.ScreenText(6, 62, 6), "\xB3\xFA\xFA\xFA\xFA\xFA");
  EXPECT_EQ(h.ScreenAttribute(62, 6), 0x0C);
  EXPECT_EQ(h.ScreenText(11, 10, 21), "Alt-A \xFE" " Change Colors");
  EXPECT_FALSE(h.pc.vga.blinkEnabled);
  EXPECT_TRUE(h.pc.vga.CursorHidden());
  EXPECT_FALSE(h.pc.vga.NineDotCells());
}

TEST(Help, TopicPageDrawsTitleAndTextOverTheFrontPage) {
  Harness h;
  Type(h, {Ext(kScanAltC)});
  h.Run(Help);
  EXPECT_EQ(h.ScreenText(6, 15, 5), "3/26 ");
  // "Clear Current Page": 18 characters, centred from column 31, shaded at both ends.
  EXPECT_EQ(h.ScreenText(11, 31, 18), "Clear Current Page");
  const std::vector<uint8_t> shades = {0x0C, 0x05, 0x03, 0x04};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.ScreenAttribute(31 + i, 11), shades[std::size_t(i)]) << i;
    EXPECT_EQ(h.ScreenAttribute(48 - i, 11), shades[std::size_t(i)]) << i;
  }
  EXPECT_EQ(h.ScreenAttribute(40, 11), 0x04);
  EXPECT_EQ(h.ScreenText(13, 5, 71),
            " This Clears the current Page and restores the cursor to Home.         ");
  EXPECT_EQ(h.ScreenAttribute(5, 13), 0x07);
  // The front page's command list is gone from the blanked area, its frame is not.
  EXPECT_EQ(h.ScreenText(12, 4, 74), std::string(74, ' '));
  EXPECT_EQ(h.ScreenAttribute(4, 12), 0x01);
  EXPECT_EQ(h.ScreenText(12, 2, 1), "\xBA");
  EXPECT_EQ(h.ScreenText(6, 62, 6), "\xB3\xFA\xFA\xFA\xFA\xFA");
}

TEST(Help, SectionMarkerFollowsThePage) {
  for (int page : {4, 5, 12, 13, 20, 21, 24}) {
    Harness h;
    Type(h, std::vector<Key>(std::size_t(page - 1), Ext(kScanPgDn)));
    h.Run(Help);
    ASSERT_EQ(ShownPage(h), page);
    std::string markers(6, '\xFA');
    markers[std::size_t(page - 1) / 4] = '\xB3';
    EXPECT_EQ(h.ScreenText(6, 62, 6), markers) << page;
  }
  // The pages past 24 are in the last sixth.
  Harness h;
  Type(h, std::vector<Key>(25, Ext(kScanPgDn)));
  h.Run(Help);
  ASSERT_EQ(ShownPage(h), 26);
  EXPECT_EQ(h.ScreenText(6, 62, 6), "\xFA\xFA\xFA\xFA\xFA\xB3");
}

TEST(Help, EveryTopicFitsItsLinesAndHasATitle) {
  for (int page = 2; page <= kHelpPageCount; ++page) {
    const HelpTopic& topic = HelpTopicOf(page);
    EXPECT_FALSE(topic.title.empty()) << page;
    EXPECT_LE(topic.title.size(), 70u) << page;
    for (std::string_view line : topic.lines) EXPECT_LE(line.size(), 71u) << page << ": " << line;
  }
  // The quoted lines stand as they are.
  const HelpTopic& help = HelpTopicOf(8);
  EXPECT_EQ(help.title, "Help Screen");
  EXPECT_EQ(help.lines[0], " The extensive Kolbrix help system gives you quick information on");
  EXPECT_EQ(help.lines[1], " most of the options in Kolbrix. To get a more complete explanation of");
  EXPECT_EQ(HelpTopicOf(2).lines[0],
            "Copy    \xFE" " Copy the Selected Area to another place in the drawing");
  EXPECT_EQ(HelpTopicOf(4).lines[2], " Remarks :");
}

// The block menu has Erase, Copy, Move, Fill, Outline, Pan and Replace; flipping is done while
// a block is carried.
TEST(Help, BlockTopicNamesTheBlockMenusCommands) {
  std::set<std::string> named;
  for (std::string_view line : HelpTopicOf(2).lines) {
    const std::size_t mark = line.find(" \xFE");
    if (mark != std::string_view::npos && line.front() != ' ')
      named.insert(std::string(line.substr(0, line.find(' '))));
  }
  EXPECT_EQ(named, (std::set<std::string>{"Copy", "Erase", "Fill", "Move", "Outline", "Panning",
                                          "Replace"}));
}

TEST(Help, SaveTopicNamesMForAsmAsTheMenuShowsIt) {
  const HelpTopic& save = HelpTopicOf(16);
  EXPECT_EQ(save.title, "Save File");
  bool listed = false;
  for (std::string_view line : save.lines) {
    listed = listed || line.find("M \xFE" " ASM") != std::string_view::npos;
    EXPECT_EQ(line.find("A shows for ASM"), std::string_view::npos) << "the menu shows [M]ASM";
  }
  EXPECT_TRUE(listed);
}

// ALT-H in the help, which the front page points to for the hints, shows hints rather than
// sending the reader on to ALT-H again, and names the manual where it is: from a build folder
// that is the sources' doc folder, as nothing is installed.
TEST(Help, TheHelpsOwnPageGivesHintsAndTheManualsPlace) {
  Harness h;
  Type(h, {Ext(kScanAltH)});
  h.Run(Help);
  ASSERT_EQ(ShownPage(h), 8);
  std::string page;
  for (int row = 13; row < 13 + kHelpLineCount; ++row) page += h.ScreenText(row, 5, 71) + "\n";
  EXPECT_EQ(page.find("ALT-H"), std::string::npos) << page;
  EXPECT_NE(page.find("Hints"), std::string::npos) << page;
  std::string place = h.ScreenText(13 + kManualLine, 5, 71);
  place = place.substr(3, place.find_last_not_of(' ') - 2);
  EXPECT_TRUE(std::filesystem::is_regular_file(place)) << place;
  EXPECT_EQ(std::filesystem::path(place).filename(), "KOLBRIX.DOC");
}

TEST(Help, FrontPageAgainKeepsTheColoursAlreadySet) {
  Harness h;
  h.pc.vga.WriteDac(0, 1, 2, 3);
  ShowHelpFrontPage(h.ctx, 1, false);
  EXPECT_EQ(h.pc.vga.ReadDac(0), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(h.ScreenText(6, 5, 9), "Help Page");
  ShowHelpFrontPage(h.ctx, 1, true);
  const auto image = picture_data::HelpFrontPage();
  EXPECT_EQ(h.pc.vga.ReadDac(0), (std::array<uint8_t, 3>{image[1], image[2], image[3]}));
  EXPECT_FALSE(ScratchFileLeft(h));
}

TEST(Help, FrontPageImageIsStoredShortOfTheLastRow) {
  EXPECT_EQ(picture_data::HelpFrontPage().size(), 8243u);
}

TEST(Help, NoScratchFolderEndsWithTheReport) {
  Harness h;
  const testing::EnvironmentSet nowhere("TMPDIR", "/nonexistent/kolbrix");
  EXPECT_THROW(h.Run(Help), FatalError);
}

// The user's own HELP.TMP in the current folder is neither written over nor erased.
TEST(Help, TheUsersOwnHelpTmpSurvives) {
  Harness h;
  { std::ofstream(h.directory.path() / "HELP.TMP") << "old"; }
  Type(h, {Ext(kScanPgDn), Ext(kScanAltA), Plain(27)});
  h.Run(Help);
  EXPECT_FALSE(ScratchFileLeft(h));
  EXPECT_EQ(testing::ReadText(h.directory.path() / "HELP.TMP"), "old");
  // Esc leaves with the editing layout entered again: the help's screen gone, bright
  // backgrounds.
  EXPECT_TRUE(h.host.ScriptDone());
  EXPECT_EQ(h.ScreenText(6, 1, 80), std::string(80, ' '));
  EXPECT_FALSE(h.pc.vga.blinkEnabled);
}

TEST(Help, AKeyArrivingWhileAPageIsDrawnIsDropped) {
  Harness h;
  h.host.Extended(kScanPgDn).Extended(kScanPgDn);  // the second comes during the redraw
  h.Run(Help);
  EXPECT_EQ(ShownPage(h), 2);
}

TEST(Help, AltHFromTheEditorAndEscBack) {
  Harness h;
  h.Start();
  h.host.Type("ab").Extended(kScanAltM);  // 80x50, which the help leaves for its own screen
  Type(h, {Ext(kScanAltH), Ext(kScanPgDn), Ext(kScanPgDn), Plain(27)});
  h.RunLoop();
  EXPECT_FALSE(ScratchFileLeft(h));
  EXPECT_EQ(h.ctx.state.videoMode, 2);
  EXPECT_EQ(h.pc.vga.rows, 50);
  EXPECT_FALSE(h.pc.vga.blinkEnabled);  // bright backgrounds again
  EXPECT_EQ(h.ScreenText(1, 1, 2), "ab");
  EXPECT_EQ(h.PageText(1, 1, 2), "ab");
}

}  // namespace
}  // namespace kolbrix
