// Each page remembers the file it was loaded from or saved to: the save command offers it again
// (Enter, Enter), the quick save writes it back as it was, and the status line, the info screen
// and the title tell it.
#include <gtest/gtest.h>

#include <fstream>

#include "core/status_line.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "formats/ansi_writer.h"
#include "files_test_support.h"
#include "formats/bin.h"
#include "formats/sauce.h"
#include "ui/key_code.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Editor : testing::Harness {
  fs::path work;
  Editor() {
    Start();
    work = testing::EnterWorkDirectory(*this);
    pc.dos.fixedDate = DosDate{2001, 2, 3};
  }
  void Load(const std::string& name) {
    Run([&](Context& c) { LoadCommand(c, name); });
  }
  // A 25-row BIN picture with a SAUCE record dated 1995-01-01.
  void WriteOldBin(const std::string& name) {
    ByteVector bytes(4000, 0);
    for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] = 'o', bytes[i + 1] = 0x1E;
    const SaucePicture picture{SauceFormat::kBin, 80, 25, false, false};
    const SauceBytes record =
        BuildSauceRecord("Old Title", "Ann", "Crew", "19950101", uint32_t(bytes.size()), picture);
    bytes.insert(bytes.end(), record.begin(), record.end());
    std::ofstream(work / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  char ChangedMark() const { return ScreenText(ctx.state.StatusRow(), 35, 1)[0]; }
};

TEST(QuickSave, WritesTheLoadedFileBackInItsFormatWithItsRecord) {
  Editor e;
  e.WriteOldBin("OLD.BIN");
  e.Load("OLD.BIN");
  e.ctx.page->At(1, 1) = Cell{'N', 0x4F};
  e.host.Type("x");  // typed over column 1: the page has changes
  e.RunLoop();
  EXPECT_EQ(e.ChangedMark(), '*');
  const std::size_t tonesBefore = e.pc.Tones().size();

  e.Run(QuickSave);
  const ByteVector file = ReadBytes(e.work / "OLD.BIN");
  const ByteVector picture(file.begin(), file.begin() + std::ptrdiff_t(PictureLength(file)));
  EXPECT_EQ(picture, EncodeBin(*e.ctx.page));
  EXPECT_EQ(picture[0], 'x');
  const auto sauce = FindSauce(file);
  ASSERT_TRUE(sauce);
  EXPECT_EQ(sauce->record.title, "Old Title");
  EXPECT_EQ(sauce->record.author, "Ann");
  EXPECT_EQ(sauce->record.group, "Crew");
  EXPECT_EQ(sauce->record.date, "19950101") << "kept as loaded";
  EXPECT_EQ(sauce->record.fileSize, picture.size());
  EXPECT_EQ(e.pc.Tones().size(), tonesBefore) << "no question, no beep";
  EXPECT_FALSE(e.ctx.unsavedPages[0]);
  e.host.WaitRetraces(2);
  e.RunLoop();
  EXPECT_EQ(e.ChangedMark(), ' ');
}

// Ctrl-S in the editing loop: the page's file is written, the cursor and the view stay.
TEST(QuickSave, CtrlSInTheEditingLoop) {
  Editor e;
  std::ofstream(e.work / "art.ans") << "hello";
  e.Load("art.ans");
  e.ctx.state.cursorColumn = 6;
  e.host.Type("!").Char(CtrlKey('S')).WaitRetraces(2);
  e.RunLoop();
  EXPECT_EQ(ReadBytes(e.work / "art.ans"), EncodeAnsi(*e.ctx.page, e.ctx.config.ansiSavingMethod));
  EXPECT_EQ(e.ctx.page->At(6, 1).character, '!');
  EXPECT_EQ(e.ctx.state.cursorColumn, 7);
  EXPECT_EQ(e.ChangedMark(), ' ');
}

TEST(QuickSave, AFileWithoutARecordGetsNone) {
  Editor e;
  std::ofstream(e.work / "plain.ans") << "hello";
  e.Load("plain.ans");
  e.host.Type("J");
  e.RunLoop();
  e.Run(QuickSave);
  const ByteVector file = ReadBytes(e.work / "plain.ans");
  EXPECT_FALSE(FindSauce(file));
  EXPECT_EQ(file, EncodeAnsi(*e.ctx.page, e.ctx.config.ansiSavingMethod));
}

TEST(QuickSave, WithoutAFileTheSaveAsks) {
  Editor e;
  e.Run(QuickSave);  // waits at the format question
  EXPECT_EQ(e.ScreenText(e.ctx.state.editRows - 1, 1, 22), "Select a saving Format");
  // A format no writer writes (PIP) is asked too.
  Editor f;
  std::ofstream(f.work / "PIC.PIP") << "|14pip";
  f.Load("PIC.PIP");
  f.Run(QuickSave);
  EXPECT_EQ(f.ScreenText(f.ctx.state.editRows - 1, 1, 22), "Select a saving Format");
}

// After a save the page's file is offered: Enter takes its format, Enter again its name, with
// no question about overwriting the file the page came from.
TEST(SaveCommand, EnterEnterSavesThePagesFileAgain) {
  Editor e;
  e.ctx.config.useSauceInformation = 2;
  e.host.Type("b").Type("mine").Char(13);
  e.Run(SaveCommand);
  ASSERT_TRUE(fs::exists(e.work / "mine.bin"));
  EXPECT_EQ(fs::path(e.ctx.rememberedFiles[0].path).filename(), "mine.bin");
  e.ctx.page->At(5, 1) = Cell{'Q', 0x1F};
  e.ctx.unsavedPages[0] = true;
  e.host.Char(13);
  e.Run(SaveCommand);  // at the name field now, the offer on the status row
  EXPECT_EQ(e.ScreenText(e.ctx.state.StatusRow(), 1, 30), "[Enter] saves again: mine.bin ");
  e.host.Char(13).Char(13);
  e.Run(SaveCommand);
  EXPECT_EQ(ReadBytes(e.work / "mine.bin"), EncodeBin(*e.ctx.page));
  EXPECT_FALSE(e.ctx.unsavedPages[0]);
  EXPECT_EQ(std::distance(fs::directory_iterator(e.work), {}), 1);

  // Another format: Enter at its name saves nothing, as before.
  e.host.Char('a').Char(13);
  e.Run(SaveCommand);
  EXPECT_EQ(std::distance(fs::directory_iterator(e.work), {}), 1);
}

TEST(RememberedFile, TheInfoScreenAndTheTitleNameThePagesFile) {
  Editor e;
  e.work = e.directory.path();  // where the page files are, for ALT-N
  e.pc.dos.ChangeDirectory(e.work);
  e.WriteOldBin("OLD.BIN");
  e.Load("OLD.BIN");
  e.host.WaitRetraces(2);
  e.RunLoop();
  EXPECT_EQ(e.host.titleName, "OLD.BIN");
  e.host.Type("z").Extended(kScanAltO);
  e.RunLoop();  // the info screen waits for a key
  EXPECT_EQ(e.ScreenText(8, 1, 36), "File Name        : OLD.BIN (changed)");
  // Page 2 has a file of its own: none yet.
  e.host.Char(13).Extended(kScanAltN).Type("2").Char(13).WaitRetraces(2);
  e.RunLoop();
  EXPECT_EQ(e.host.titleName, "");
  e.host.Extended(kScanAltN).Type("1").Char(13).WaitRetraces(2);
  e.RunLoop();
  EXPECT_EQ(e.host.titleName, "OLD.BIN");
}

}  // namespace
}  // namespace kolbrix
