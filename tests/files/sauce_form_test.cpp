#include "files/sauce_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "files/save_command.h"
#include "formats/bin.h"
#include "files_test_support.h"
#include "support/harness.h"
#include "video/video_modes.h"
#include "without_override.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadAll;

struct Editor : Harness {
  fs::path work;
  // Away from the start-up's own files, unless the test needs the page files at hand (the side
  // pane of the wide modes reads one).
  explicit Editor(int sauceSetting, bool ownDirectory = true) {
    Start();
    work = ownDirectory ? testing::EnterWorkDirectory(*this) : directory.path();
    ctx.config.useSauceInformation = uint8_t(sauceSetting);
    pc.dos.fixedDate = DosDate{1996, 3, 5};
    ctx.page->At(1, 1).character = 'T';
    ctx.page->At(1, 25).character = 'B';  // 25 rows: 4000 bytes of BIN
  }
  void SaveBin() { host.Type("b").Type("pic").Char(13); }
  void Answers(const std::string& name, const std::string& group, const std::string& title) {
    // A person starts typing once the form is there; keys typed before it are flushed.
    host.WaitRetraces(2).Type(name).Char(13).Type(group).Char(13).Type(title).Char(13);
  }
  ByteVector Saved() const { return ReadAll(work / "PIC.BIN"); }
  void Save() { Run(SaveCommand); }
};

TEST(SauceRecord, BytesOfAKnownDateAndAnswers) {
  Editor e(1);
  e.SaveBin();
  e.Answers("Ann Artist", "Group", "A Title Of 25 Characters!");
  e.Save();
  const ByteVector file = e.Saved();
  ASSERT_EQ(file.size(), 4129u);
  ByteVector picture(file.begin(), file.begin() + 4000);
  EXPECT_EQ(picture, EncodeBin(*e.ctx.page));
  const uint8_t* r = file.data() + 4001;
  EXPECT_EQ(file[4000], 0x1A);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 7), "SAUCE00");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 7), 25), "A Title Of 25 Characters!");
  for (int i = 32; i < 42; ++i) EXPECT_EQ(r[i], 0) << i;  // the title's last ten bytes
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 42), 20), "Ann Artist          ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 62), 20), "Group               ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 82), 8), "19960305");
  EXPECT_EQ(r[90] | (r[91] << 8) | (r[92] << 16) | (r[93] << 24), 4000);
  EXPECT_EQ(r[94], 1);
  for (int i = 95; i < 128; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));
  EXPECT_EQ(e.ctx.state.topRow, 1);
}

TEST(SauceRecord, TheFormIsTheBuiltInPictureWithItsLabels) {
  Editor e(1);
  e.SaveBin();
  e.host.WaitRetraces(2).Type("Ann");
  e.Save();  // stops inside the Name field
  EXPECT_NE(e.ScreenText(13, 1, 27).find("Name"), std::string::npos);
  EXPECT_NE(e.ScreenText(14, 1, 27).find("Group"), std::string::npos);
  EXPECT_NE(e.ScreenText(15, 1, 27).find("Title"), std::string::npos);
  EXPECT_EQ(e.ScreenText(13, 28, 3), "Ann");
  EXPECT_EQ(e.pc.vga.CursorStart(), 6);
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));  // already gone while the form is up
}

TEST(SauceRecord, AskedOnlyForThePictureFormatsAndOnlyWhenTheSettingSaysAsk) {
  {
    Editor e(3);
    e.SaveBin();
    e.Save();
    EXPECT_EQ(e.ScreenText(23, 1, 31), "Would you like to add SAUCE?  Y");
  }
  {
    Editor e(3);
    e.SaveBin();
    e.host.Char('y');
    e.Answers("A", "B", "C");
    e.Save();
    EXPECT_EQ(e.Saved().size(), 4129u);
  }
  {
    // No: the file as written, and the view stays where it was.
    Editor e(3);
    e.ctx.state.topRow = 7;
    e.SaveBin();
    e.host.Char('n');
    e.Save();
    EXPECT_EQ(e.Saved(), EncodeBin(*e.ctx.page));
    EXPECT_EQ(e.ctx.state.topRow, 7);
  }
  {
    Editor e(2);
    e.SaveBin();
    e.Save();
    EXPECT_EQ(e.Saved(), EncodeBin(*e.ctx.page));
  }
  {
    // The executable export is never offered one: the name is taken and the save is done.
    Editor e(3);
    e.host.Type("x").Char(13).Type("pic").Char(13);
    e.Save();
    EXPECT_TRUE(fs::exists(e.work / "PIC.EXE"));
    EXPECT_EQ(e.ScreenText(23).find("SAUCE"), std::string::npos);
  }
}

TEST(SauceRecord, LeavingTheFormEarlyAddsNothing) {
  for (const char* exit : {"esc", "empty", "Aborted"}) {
    Editor e(1);
    e.ctx.state.topRow = 7;
    e.SaveBin();
    e.host.WaitRetraces(2).Type("Name").Char(13).Type("Group").Char(13);
    if (std::strcmp(exit, "esc") == 0) e.host.Char(27);
    if (std::strcmp(exit, "empty") == 0) e.host.Char(13);
    if (std::strcmp(exit, "Aborted") == 0) e.host.Type("Aborted").Char(13);
    e.Save();
    EXPECT_EQ(e.Saved(), EncodeBin(*e.ctx.page)) << exit;
    EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP")) << exit;
    EXPECT_EQ(e.pc.vga.columns, 80) << exit;
    EXPECT_EQ(e.ctx.state.topRow, 1) << exit;  // the mode is re-entered
  }
}

TEST(SauceRecord, WideModesShowTheFormIn80ColumnsAndComeBack) {
  Editor e(1, false);
  NextVideoMode(e.ctx);
  NextVideoMode(e.ctx);  // 132x25
  ASSERT_EQ(e.pc.vga.columns, 132);
  e.SaveBin();
  e.host.WaitRetraces(2).Type("Ann").Char(13);
  e.Save();  // inside the Group field
  EXPECT_EQ(e.pc.vga.columns, 80);
  EXPECT_NE(e.ScreenText(14, 1, 27).find("Group"), std::string::npos);

  Editor f(1, false);
  NextVideoMode(f.ctx);
  NextVideoMode(f.ctx);
  f.SaveBin();
  f.Answers("A", "B", "C");
  f.Save();
  EXPECT_EQ(f.Saved().size(), 4129u);
  EXPECT_EQ(f.pc.vga.columns, 132);
  EXPECT_EQ(f.ctx.state.videoMode, 3);
}

TEST(SauceRecord, AnExistingScratchFileIsReplacedAndRemoved) {
  Editor e(1);
  std::ofstream(e.work / "SAUCE.TMP") << "mine";
  e.SaveBin();
  e.Answers("A", "B", "C");
  e.Save();
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));
  EXPECT_EQ(e.Saved().size(), 4129u);
}

TEST(SauceRecord, ACurrentDirectoryThatTakesNoScratchFileStillGetsTheForm) {
  Editor e(1);
  fs::create_directory(e.work / "OUT");
  fs::permissions(e.work, fs::perms::owner_read | fs::perms::owner_exec);
  {
    testing::WithoutFileOverride asAUser;
    e.host.Type("b").Type("out\\pic").Char(13);
    e.Answers("A", "B", "C");
    e.Save();
  }
  fs::permissions(e.work, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(e.work / "OUT" / "PIC.BIN").size(), 4129u);
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));
}

}  // namespace
}  // namespace kolbrix
