#include "files/sauce_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/page_files.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "formats/sauce.h"
#include "page/sauce_defaults.h"
#include "formats/bin.h"
#include "files_test_support.h"
#include "support/harness.h"
#include "video/video_modes.h"
#include "without_override.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadBytes;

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
  void SaveBin() { host.Type("b").Type("PIC").Char(13); }
  void Answers(const std::string& name, const std::string& group, const std::string& title) {
    // A person starts typing once the form is there; keys typed before it are flushed.
    host.WaitRetraces(2).Type(name).Char(13).Type(group).Char(13).Type(title).Char(13);
  }
  ByteVector Saved() const { return ReadBytes(work / "PIC.BIN"); }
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
  EXPECT_EQ(r[94], 5);   // BinaryText
  EXPECT_EQ(r[95], 40);  // 80 columns
  for (int i = 96; i < 105; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(r[105], 0x03);  // bright backgrounds, 8-pixel cells
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 106), 22), "IBM VGA" + std::string(15, '\0'));
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));
  EXPECT_EQ(e.ctx.state.topRow, 1);
}

// What other programs read from the record: the kind of file and how the editor drew it.
TEST(SauceRecord, TypeFieldsFollowTheFormatAndTheCells) {
  struct Case {
    const char* key;
    const char* file;
    bool nineDots;
    bool fiftyRows;
    uint8_t dataType, fileType;
    uint16_t tInfo1, tInfo2;
    uint8_t flags;
    const char* font;
  };
  const Case cases[] = {
      {"a", "PIC.ANS", false, false, 1, 1, 80, 25, 0x03, "IBM VGA"},
      {"a", "PIC.ANS", true, false, 1, 1, 80, 25, 0x05, "IBM VGA"},
      {"i", "PIC.ASC", false, true, 1, 0, 80, 25, 0x05, "IBM VGA50"},  // 80x50 has 9-dot cells
      {"b", "PIC.BIN", true, false, 5, 40, 0, 0, 0x05, "IBM VGA"},
      {"b", "PIC.BIN", false, true, 5, 40, 0, 0, 0x05, "IBM VGA50"},
      {"d", "PIC.ADF", false, false, 1, 0, 0, 0, 0x00, ""},  // no kind of its own
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.file) + (c.nineDots ? " 9" : " 8") + (c.fiftyRows ? " 50" : "");
    Editor e(1, false);
    if (c.fiftyRows) NextVideoMode(e.ctx);  // 80x50, 8x8 glyphs
    if (c.nineDots) e.pc.vga.WriteSequencer(1, uint8_t(e.pc.vga.sequencer[1] & ~0x01));
    e.host.Type(c.key).Type("PIC").Char(13);
    e.Answers("A", "B", "C");
    e.Save();
    const ByteVector file = ReadBytes(e.work / c.file);
    auto found = FindSauce(file);
    ASSERT_TRUE(found) << label;
    const SauceRecord& r = found->record;
    EXPECT_EQ(r.dataType, c.dataType) << label;
    EXPECT_EQ(r.fileType, c.fileType) << label;
    EXPECT_EQ(r.tInfo1, c.tInfo1) << label;
    EXPECT_EQ(r.tInfo2, c.tInfo2) << label;
    EXPECT_EQ(r.tInfo3 | r.tInfo4 | r.comments, 0) << label;
    EXPECT_EQ(r.flags, c.flags) << label;
    EXPECT_EQ(r.tInfoS, c.font) << label;
    EXPECT_EQ(r.fileSize, file.size() - 129) << label;
  }
}

// A loaded file's title, author and group come back in the next save's form.
TEST(SauceRecord, TheLoadedRecordFillsTheFormAndStaysWithThePage) {
  Editor e(1);
  ByteVector file(160, 0x07);
  const SauceBytes record = BuildSauceRecord("Old Title", "Old Author", "Old Group", "19950101", 160);
  file.insert(file.end(), record.begin(), record.end());
  {
    std::ofstream out(e.work / "OLD.BIN", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  e.Run([](Context& c) { LoadCommand(c, "OLD.BIN"); });
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page), (SauceDefaults{"Old Title", "Old Author", "Old Group"}));

  // The page goes to its page file and back, as a page switch does.
  WritePageRecords(e.ctx, "KEPT.PG", *e.ctx.page);
  auto back = std::make_unique<PageBuffer>();
  ReadPageRecords(e.ctx, "KEPT.PG", *back);
  EXPECT_EQ(ReadSauceDefaults(*back), ReadSauceDefaults(*e.ctx.page));
  EXPECT_EQ(fs::file_size(e.work / "KEPT.PG"), kPageFileBytes);

  e.SaveBin();
  e.host.WaitRetraces(2).Char(13).Char(13).Type("!").Char(13);  // the title gets one more letter
  e.Save();
  auto saved = FindSauce(e.Saved());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->record.author, "Old Author");
  EXPECT_EQ(saved->record.group, "Old Group");
  EXPECT_EQ(saved->record.title, "Old Title!");
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page).title, "Old Title!");

  // A file without a record leaves the next form empty.
  std::ofstream(e.work / "NEW.BIN") << std::string(160, 'x');
  e.Run([](Context& c) { LoadCommand(c, "NEW.BIN"); });
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page), SauceDefaults{});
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
    e.host.Type("x").Char(13).Type("PIC").Char(13);
    e.Save();
    EXPECT_TRUE(fs::exists(e.work / "PIC.EXE"));
    EXPECT_EQ(e.ScreenText(23).find("SAUCE"), std::string::npos);
  }
}

TEST(SauceRecord, LeavingTheFormEarlyAddsNothing) {
  for (const char* exit : {"esc", "empty"}) {
    Editor e(1);
    e.ctx.state.topRow = 7;
    e.SaveBin();
    e.host.WaitRetraces(2).Type("Name").Char(13).Type("Group").Char(13);
    if (std::strcmp(exit, "esc") == 0) e.host.Char(27);
    if (std::strcmp(exit, "empty") == 0) e.host.Char(13);
    e.Save();
    EXPECT_EQ(e.Saved(), EncodeBin(*e.ctx.page)) << exit;
    EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP")) << exit;
    EXPECT_EQ(e.pc.vga.columns, 80) << exit;
    EXPECT_EQ(e.ctx.state.topRow, 1) << exit;  // the mode is re-entered
  }
}

// The record joins the picture's bytes before the one write: a write that fails after the form
// leaves the old file whole and says so.
TEST(SauceRecord, AWriteThatFailsAfterTheFormKeepsTheOldFile) {
  Editor e(1);
  e.ctx.config.confirmOnOverwrite = 0;
  { std::ofstream(e.work / "PIC.BIN") << "old"; }
  e.pc.dos.InjectFault({DosStep::kWrite, "PIC.BIN", ENOSPC, 4000});
  e.SaveBin();
  e.Answers("A", "B", "C");
  e.Save();  // stops at the key the failure line waits for
  EXPECT_EQ(e.Saved(), (ByteVector{'o', 'l', 'd'}));
  EXPECT_NE(e.ScreenText(23).find("Not saved: cannot write PIC.BIN"), std::string::npos)
      << e.ScreenText(23);
  EXPECT_EQ(e.pc.vga.columns, 80);
  e.pc.dos.ClearFaults();
  e.SaveBin();
  e.Answers("A", "B", "C");
  e.Save();
  EXPECT_EQ(e.Saved().size(), 4129u);
}

// Only Esc leaves the form: the word "Aborted" is a title, an author and a group like any other.
TEST(SauceRecord, TheWordAbortedIsWrittenIntoTheRecord) {
  Editor e(1);
  e.SaveBin();
  e.Answers("Aborted", "Aborted", "Aborted");
  e.Save();
  const ByteVector file = e.Saved();
  ASSERT_EQ(file.size(), 4129u);
  const char* r = reinterpret_cast<const char*>(file.data() + 4001);
  EXPECT_EQ(std::string(r, 7), "SAUCE00");
  EXPECT_EQ(std::string(r + 7, 7), "Aborted");                           // the title
  EXPECT_EQ(std::string(r + 42, 20), "Aborted" + std::string(13, ' '));  // the author
  EXPECT_EQ(std::string(r + 62, 20), "Aborted" + std::string(13, ' '));  // the group
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page).title, "Aborted");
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

TEST(SauceRecord, TheUsersOwnSauceTmpSurvives) {
  Editor e(1);
  { std::ofstream(e.work / "SAUCE.TMP") << "mine"; }
  e.SaveBin();
  e.Answers("A", "B", "C");
  e.Save();
  EXPECT_EQ(testing::ReadText(e.work / "SAUCE.TMP"), "mine");
  EXPECT_FALSE(fs::exists(*e.pc.dos.ScratchPath("SAUCE.TMP")));
  EXPECT_EQ(e.Saved().size(), 4129u);
}

TEST(SauceRecord, ACurrentDirectoryThatTakesNoScratchFileStillGetsTheForm) {
  Editor e(1);
  fs::create_directory(e.work / "OUT");
  fs::permissions(e.work, fs::perms::owner_read | fs::perms::owner_exec);
  {
    testing::WithoutFileOverride asAUser;
    e.host.Type("b").Type("OUT\\PIC").Char(13);
    e.Answers("A", "B", "C");
    e.Save();
  }
  fs::permissions(e.work, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(e.work / "OUT" / "PIC.BIN").size(), 4129u);
  EXPECT_FALSE(fs::exists(e.work / "SAUCE.TMP"));
}

}  // namespace
}  // namespace kolbrix
