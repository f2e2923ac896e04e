#include "state/autosave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "formats/adf.h"
#include "formats/picture_loader.h"
#include "support/program_run.h"
#include "ui/key_code.h"

namespace kolbrix {
namespace {

using testing::ClosingHost;
using testing::ProgramRun;
using testing::ReadBytes;
namespace fs = std::filesystem;

// The writer has a thread of its own: a file it was given shows up within moments.
bool AppearsSoon(const fs::path& file) {
  for (int i = 0; i < 200 && !fs::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(file);
}

// The first cells of row 1 in an ADF file.
std::string FirstRow(const fs::path& file, std::size_t length) {
  const std::vector<uint8_t> bytes = ReadBytes(file);
  std::string text;
  for (std::size_t i = 0; i < length && kAdfImageOffset + 2 * i < bytes.size(); ++i)
    text += char(bytes[kAdfImageOffset + 2 * i]);
  return text;
}

std::vector<std::string> TemporaryFiles(const ProgramRun& run) {
  std::vector<std::string> names;
  for (const std::string& name : run.Files())
    if (name.find(".part") != std::string::npos) names.push_back(name);
  return names;
}

// Virtual time: a change is in its recovery file five to six seconds later, not at three, and
// the hangup afterwards writes the same file again rather than a second one.
TEST(Autosave, AChangedPageIsInItsRecoveryFileSecondsLater) {
  ProgramRun run;
  const fs::path file = run.Path("KOLBRIX-RECOVER-1.ADF");
  bool early = true, later = false;
  std::string saved;
  run.host.Type("draft").WaitMillis(3000);
  run.host.whenDone.push_back([&](ClosingHost& host) {
    early = fs::exists(file);
    host.WaitMillis(4000);
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    later = AppearsSoon(file);
    saved = FirstRow(file, 5);
    host.Type("!");
  });
  run.Run();
  EXPECT_FALSE(early);
  EXPECT_TRUE(later);
  EXPECT_EQ(saved, "draft");
  EXPECT_EQ(FirstRow(file, 6), "draft!") << "the hangup's save went to the same file";
  EXPECT_FALSE(fs::exists(run.Path("KOLBRIX-RECOVER-1-2.ADF")));
  EXPECT_TRUE(TemporaryFiles(run).empty());
}

// Leaving a page writes it at once: it will not be looked at again while another is edited.
TEST(Autosave, APageLeftIsWrittenAtOnceAndAnUnchangedOneNever) {
  ProgramRun run;
  bool left = false, blank = true;
  run.host.Type("one").Extended(kScanAltN).Type("2").Char(13).WaitMillis(8000);
  run.host.whenDone.push_back([&](ClosingHost&) {
    left = AppearsSoon(run.Path("KOLBRIX-RECOVER-1.ADF"));
    blank = fs::exists(run.Path("KOLBRIX-RECOVER-2.ADF"));
  });
  run.Run();
  EXPECT_TRUE(left);
  EXPECT_FALSE(blank);
}

// Saving the page and quitting both take this run's recovery files away; a recovery file that
// was there before the run stays.
TEST(Autosave, SavingThePageOrQuittingRemovesItsRecoveryFile) {
  ProgramRun run;
  std::ofstream(run.Path("KOLBRIX-RECOVER-3.ADF")) << "earlier";
  bool autosaved = false, afterSave = true, secondPage = false;
  run.host.Char(27).Type("keep").WaitMillis(7000);  // Esc: on past the start's list
  run.host.whenDone.push_back([&](ClosingHost& host) {
    autosaved = AppearsSoon(run.Path("KOLBRIX-RECOVER-1.ADF"));
    host.Extended(kScanAltS).Char('b').Type("PIC").Char(13).Char('n');
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    afterSave = fs::exists(run.Path("KOLBRIX-RECOVER-1.ADF"));
    host.Extended(kScanAltN).Type("3").Char(13).Type("x").Extended(kScanAltN).Type("1").Char(13);
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    secondPage = AppearsSoon(run.Path("KOLBRIX-RECOVER-3-2.ADF"));
    host.Extended(kScanAltX).Type("y");
  });
  EXPECT_EQ(run.Run().exitCode, 0);
  EXPECT_TRUE(autosaved);
  EXPECT_FALSE(afterSave);
  EXPECT_TRUE(secondPage);
  EXPECT_TRUE(fs::exists(run.Path("PIC.BIN")));
  EXPECT_EQ(run.Files(), (std::vector<std::string>{"KOLBRIX-RECOVER-3.ADF", "KOLBRIX.CFG", "PIC.BIN"}));
}

// A dialog or a message waits for its key low down, where the autosave's timer goes on: a change
// made just before opening one is in its file while the dialog is still open.
TEST(Autosave, GoesOnWhileADialogOrAMessageWaits) {
  struct Dialog {
    const char* name;
    std::function<void(ClosingHost&)> open;
  };
  const std::vector<Dialog> dialogs = {
      {"help", [](ClosingHost& h) { h.Extended(kScanAltH); }},
      {"save menu", [](ClosingHost& h) { h.Extended(kScanAltS); }},
      {"file browser", [](ClosingHost& h) { h.Extended(kScanAltL); }},
      {"quit question", [](ClosingHost& h) { h.Extended(kScanAltX); }},
      {"page prompt", [](ClosingHost& h) { h.Extended(kScanAltN); }},
      {"paste notice", [](ClosingHost& h) { h.Paste("x", 1); }},
  };
  for (const Dialog& dialog : dialogs) {
    ProgramRun run;
    const fs::path file = run.Path("KOLBRIX-RECOVER-1.ADF");
    bool saved = false;
    run.host.Type("x");
    dialog.open(run.host);
    run.host.WaitMillis(8000);
    run.host.whenDone.push_back([&](ClosingHost&) { saved = AppearsSoon(file); });
    run.Run();
    EXPECT_TRUE(saved) << dialog.name;
    EXPECT_EQ(FirstRow(file, 1), "x") << dialog.name;
  }
}

// Another run's blank page files, or a cleared page, must not take the drawing from the file
// that holds it.
TEST(Autosave, ABlankPageNeverReplacesTheDrawingOfItsRecoveryFile) {
  ProgramRun run;
  const fs::path file = run.Path("KOLBRIX-RECOVER-1.ADF");
  run.host.Type("drawn").WaitMillis(7000);
  run.host.whenDone.push_back([&](ClosingHost& host) {
    ASSERT_TRUE(AppearsSoon(file));
    host.Extended(kScanAltC).Char('y').WaitMillis(7000);
  });
  std::string kept;
  run.host.whenDone.push_back([&](ClosingHost&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a write would be done
    kept = FirstRow(file, 5);
  });
  run.Run();
  EXPECT_EQ(kept, "drawn");
}

// The status row's character set field, 42 cells from column 37.
std::string WarningField(const ProgramRun& run) {
  std::string text;
  for (int column = 37; column <= 78; ++column)
    text += char(run.pc.vga.CellAt(column, 25).character);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The folder is deleted under the editor and neither fallback can be made: the status line says
// so, and where the autosave tried, until a page is written again.
TEST(Autosave, TheStatusLineSaysWhenNoFolderTakesThePage) {
  ProgramRun run;
  testing::TempDirectory elsewhere;
  std::ofstream(elsewhere.path() / "F") << "a file, no folder";
  run.pc.dos.SetEnvironment("XDG_STATE_HOME", (elsewhere.path() / "F" / "s").string());
  run.pc.dos.SetEnvironment("TMPDIR", (elsewhere.path() / "F" / "t").string());
  run.pc.dos.SetEnvironment("HOME", elsewhere.path().string());
  std::string before, why, where, again;
  run.host.Type("x").WaitMillis(1000);
  run.host.whenDone.push_back([&](ClosingHost& host) {
    before = WarningField(run);
    fs::remove_all(run.directory.path());
    host.Type("y").WaitMillis(7000);
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer has given up
    host.WaitRetraces(2);
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    const bool second = run.pc.NowMicros() / 2'000'000 % 2 == 1;
    (second ? where : why) = WarningField(run);
    host.WaitMillis(2000);
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    (why.empty() ? why : where) = WarningField(run);
    fs::create_directory(run.directory.path());
    host.Type("z").WaitMillis(7000);
  });
  run.host.whenDone.push_back([&](ClosingHost&) {
    ASSERT_TRUE(AppearsSoon(run.Path("KOLBRIX-RECOVER-1.ADF")));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.host.WaitRetraces(2);
  });
  run.host.whenDone.push_back([&](ClosingHost&) { again = WarningField(run); });
  run.Run();
  EXPECT_EQ(before.substr(0, 5), " 1:\xDA ");
  EXPECT_EQ(why, "Autosave cannot write: Not a directory");
  EXPECT_EQ(where, "Tried here, ~/F/s/kolbrix, ~/F/t");
  EXPECT_EQ(again.substr(0, 5), " 1:\xDA ") << again;
}

// A page of another width than 80 goes to an XBin file, which holds its width; when the page
// changes between the two, the file of the other format goes.
TEST(Autosave, APageThatChangesItsWidthChangesItsFilesFormat) {
  ProgramRun run;
  const fs::path adf = run.Path("KOLBRIX-RECOVER-1.ADF"), xbin = run.Path("KOLBRIX-RECOVER-1.XB");
  bool adfFirst = false, xbinThen = false, adfThen = true;
  run.host.Type("draft").WaitMillis(7000);
  run.host.whenDone.push_back([&](ClosingHost& host) {
    adfFirst = AppearsSoon(adf);
    host.Char(CtrlKey('W')).Type("120").Char(13).Char(13).Extended(kScanEnd).Type("W");
    host.WaitMillis(7000);
  });
  run.host.whenDone.push_back([&](ClosingHost&) {
    xbinThen = AppearsSoon(xbin);
    adfThen = fs::exists(adf);
  });
  run.Run();
  EXPECT_TRUE(adfFirst);
  EXPECT_TRUE(xbinThen);
  EXPECT_FALSE(adfThen);
  LoadedPicture loaded;
  ASSERT_TRUE(DecodePicture(ReadBytes(xbin), *FormatNamed("xb"), loaded).ok());
  EXPECT_EQ(loaded.picture.Width(), 120);
  EXPECT_EQ(loaded.picture.Get(1, 1).character, 'd');
  EXPECT_EQ(loaded.picture.Get(120, 1).character, 'W');
}

}  // namespace
}  // namespace kolbrix
