#include "core/recovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "biosfont/bios_fonts.h"
#include "core/page_files.h"
#include "formats/adf.h"
#include "state/recovery_files.h"
#include "formats/picture_loader.h"
#include "support/program_run.h"
#include "ui/key_code.h"

namespace kolbrix {
namespace {

using testing::ClosingHost;
using testing::ProgramRun;
using testing::ReadBytes;
// The ADF a recovered page must be: version 1, registers 0..63, the font, rows 1..last used.
std::vector<uint8_t> ExpectedAdf(const std::vector<std::string>& rows, uint8_t attribute,
                                 const Font& font = BiosFont8x16()) {
  std::vector<uint8_t> bytes{1};
  bytes.insert(bytes.end(), DefaultDacPalette().begin(), DefaultDacPalette().begin() + 192);
  bytes.insert(bytes.end(), font.begin(), font.end());
  for (const std::string& row : rows) {
    for (int c = 0; c < 80; ++c) {
      const bool used = c < int(row.size()) && row[std::size_t(c)] != ' ';
      bytes.push_back(used ? uint8_t(row[std::size_t(c)]) : 0x20);
      bytes.push_back(used ? attribute : 0x07);
    }
  }
  return bytes;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(Recovery, HangupSavesEveryPageThatIsNotBlank) {
  ProgramRun run;
  run.host.Type("abc").Extended(kScanAltN).Type("3").Char(13).Type("xyz").Char(13).Type("q");
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 128 + SIGHUP);
  EXPECT_EQ(run.Files(), (std::vector<std::string>{"KOLBRIX-RECOVER-1.ADF", "KOLBRIX-RECOVER-3.ADF",
                                                   "KOLBRIX.CFG"}))
      << "blank pages give no file and the page files are gone";
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), ExpectedAdf({"abc"}, 0x07));
  // Page 3 was still being edited: it comes from the buffer, its file is out of date.
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-3.ADF")), ExpectedAdf({"   xyz", "q"}, 0x07));
  EXPECT_TRUE(result.report.empty());
  EXPECT_TRUE(Mentions(result.errors, "hung up"));
  EXPECT_TRUE(Mentions(result.errors, run.directory.path().string()));
  EXPECT_TRUE(Mentions(result.errors, "KOLBRIX-RECOVER-1.ADF"));
  EXPECT_TRUE(Mentions(result.errors, "KOLBRIX-RECOVER-3.ADF"));
}

// A page of another width is saved as XBin, at its width; one of 80 columns as ADF, at any
// length.
TEST(Recovery, APageOfAnotherSizeIsSavedWhole) {
  ProgramRun run;
  run.host.Type("abc").Char(CtrlKey('W')).Type("160").Char(13).Type("500").Char(13);
  run.host.Extended(kScanCtrlEnd).Extended(kScanEnd).Type("Z");
  run.host.Extended(kScanAltN).Type("2").Char(13).Char(CtrlKey('W')).Char(13).Type("700").Char(13);
  run.host.Extended(kScanCtrlEnd).Type("q");
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 128 + SIGHUP);
  EXPECT_EQ(run.Files(), (std::vector<std::string>{"KOLBRIX-RECOVER-1.XB", "KOLBRIX-RECOVER-2.ADF",
                                                   "KOLBRIX.CFG"}));
  LoadedPicture wide, long_;
  ASSERT_TRUE(DecodePicture(ReadBytes(run.Path("KOLBRIX-RECOVER-1.XB")), *FormatNamed("xb"), wide).ok());
  EXPECT_EQ(wide.picture.Width(), 160);
  EXPECT_EQ(wide.picture.Get(1, 1).character, 'a');
  EXPECT_EQ(wide.picture.Get(160, 500).character, 'Z');
  ASSERT_TRUE(
      DecodePicture(ReadBytes(run.Path("KOLBRIX-RECOVER-2.ADF")), *FormatNamed("adf"), long_).ok());
  EXPECT_EQ(long_.picture.Rows(), 700);
  EXPECT_EQ(long_.picture.Get(1, 700).character, 'q');
  EXPECT_TRUE(Mentions(result.errors, "KOLBRIX-RECOVER-1.XB"));
}

TEST(Recovery, TerminationKeepsEarlierRecoveryFilesAndTheColours) {
  ProgramRun run;
  std::vector<uint8_t> earlier(100, 0x55);
  {
    std::ofstream out(run.Path("KOLBRIX-RECOVER-1.ADF"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(earlier.data()), std::streamsize(earlier.size()));
  }
  run.host.signal = SIGTERM;
  run.host.Char(27).Type("w");  // Esc: on past the start's list of recovery files
  // The colours dimmed when the terminal went: the file still gets the working colours.
  run.host.whenDone.push_back([&](ClosingHost&) {
    for (int reg = 0; reg < 64; ++reg) run.pc.vga.WriteDac(reg, 1, 1, 1);
  });
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 128 + SIGTERM);
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), earlier);
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1-2.ADF")), ExpectedAdf({"w"}, 0x07));
  EXPECT_TRUE(Mentions(result.errors, "SIGTERM"));
}

TEST(Recovery, AllBlankSaysSoAndLeavesNoFiles) {
  ProgramRun run;
  run.host.Extended(kScanAltN).Type("2").Char(13);
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 128 + SIGHUP);
  EXPECT_EQ(run.Files(), std::vector<std::string>{"KOLBRIX.CFG"});
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_TRUE(Mentions(result.errors, "nothing to save"));
}

TEST(Recovery, HangupDuringTheShellSavesThePage) {
  ProgramRun run;
  run.host.Type("sh").Extended(kScanAltJ);
  run.host.interpreter = [](const std::string&) -> bool { throw HostClosed{SIGHUP}; };
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 128 + SIGHUP);
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), ExpectedAdf({"sh"}, 0x07));
  EXPECT_FALSE(std::filesystem::exists(run.Path("KOLBRIX.SWP")));
}

// A host that loses its screen where it cannot throw (inside Xlib) ends the program from there:
// the same pages saved and page files gone as after a hangup, then the process ends.
TEST(Recovery, AHostEndingTheProgramWhereItStandsHasThePagesSavedFirst) {
  ProgramRun run;
  run.host.Type("abc");
  run.host.whenDone.push_back(
      [&run](ClosingHost&) { run.pc.EndHere({SIGHUP, "the display was lost"}); });
  struct ProcessEnded {
    ProgramResult result;
  };
  std::optional<ProgramResult> ended;
  try {
    RunProgram(run.pc, {"/Q", "/M"}, [](const ProgramResult& end) { throw ProcessEnded{end}; });
  } catch (const ProcessEnded& end) {
    ended = end.result;
  }
  ASSERT_TRUE(ended.has_value()) << "the program returned instead of ending the process";
  EXPECT_EQ(ended->exitCode, 128 + SIGHUP);
  EXPECT_EQ(run.Files(), (std::vector<std::string>{"KOLBRIX-RECOVER-1.ADF", "KOLBRIX.CFG"}));
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), ExpectedAdf({"abc"}, 0x07));
  ASSERT_FALSE(ended->errors.empty());
  EXPECT_EQ(ended->errors[0].rfind("kolbrix: the display was lost; the pages were saved in ", 0),
            0u)
      << ended->errors[0];
  EXPECT_TRUE(Mentions(ended->errors, "KOLBRIX-RECOVER-1.ADF"));
}

TEST(Recovery, FatalErrorReportsAndStillSavesThePages) {
  ProgramRun run;
  run.host.Type("one").Extended(kScanAltN).Type("2").Char(13).Type("two");
  run.host.whenDone.push_back([&](ClosingHost& host) {
    std::filesystem::remove(run.Path("KOLBRIX.PG5"));
    host.Extended(kScanAltN).Type("5").Char(13);
  });
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_GT(result.report.size(), 8u);
  EXPECT_EQ(result.report[6], "Error Type = File not found ");
  EXPECT_EQ(result.report[7], "File = KOLBRIX.PG5");
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), ExpectedAdf({"one"}, 0x07));
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-2.ADF")), ExpectedAdf({"   two"}, 0x07));
  EXPECT_TRUE(Mentions(result.report, "run-time error 2 (File not found)"));
  EXPECT_TRUE(Mentions(result.report, "KOLBRIX-RECOVER-2.ADF"));
}

TEST(Recovery, TheScreenFontGoesWithThePages) {
  ProgramRun run;
  Font font = BiosFont8x16();
  font[65 * 16 + 3] = 0xAA;
  run.host.Type("A");
  run.host.whenDone.push_back([&](ClosingHost&) {
    run.pc.vga.LoadUserFont(font.data(), 16, 256, 0);  // as a loaded picture's font would be
  });
  run.Run();
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), ExpectedAdf({"A"}, 0x07, font));
}

}  // namespace
}  // namespace kolbrix

namespace kolbrix {
namespace {

using testing::ClosingHost;
using testing::ProgramRun;
using testing::ReadBytes;
using testing::EnvironmentSet;

bool Says(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The current folder is deleted under the editor: the page goes to the state folder, or, when
// that cannot be made, to the temporary folder; the message names the folder it went to.
TEST(Recovery, ADeletedFolderSendsThePageToTheNextFolderThatTakesIt) {
  for (const bool stateUsable : {true, false}) {
    ProgramRun run;
    testing::TempDirectory elsewhere;
    std::ofstream(elsewhere.path() / "plain-file") << "x";
    const EnvironmentSet state("XDG_STATE_HOME", (elsewhere.path() / (stateUsable ? "state"
                                                                                  : "plain-file"))
                                                     .string());
    const EnvironmentSet temporary("TMPDIR", (elsewhere.path() / "tmp").string());
    std::filesystem::create_directory(elsewhere.path() / "tmp");
    const std::filesystem::path folder =
        stateUsable ? elsewhere.path() / "state" / "kolbrix" : elsewhere.path() / "tmp";
    run.host.Type("gone");
    run.host.whenDone.push_back(
        [&](ClosingHost&) { std::filesystem::remove_all(run.directory.path()); });
    const ProgramResult result = run.Run();
    std::filesystem::create_directories(run.directory.path());  // for its own clean-up
    EXPECT_EQ(result.exitCode, 128 + SIGHUP);
    const std::vector<uint8_t> bytes = ReadBytes(folder / "KOLBRIX-RECOVER-1.ADF");
    ASSERT_GT(bytes.size(), kAdfImageOffset + 8) << stateUsable;
    EXPECT_EQ(bytes[kAdfImageOffset], 'g');
    EXPECT_EQ(bytes[kAdfImageOffset + 6], 'e');
    EXPECT_TRUE(Says(result.errors, "the pages were saved in " + folder.string() + ":"))
        << stateUsable;
  }
}

// The folders are looked at and made through the PC's DOS, so a refusal it is given counts: a
// state folder that cannot be made sends the page on to the temporary folder.
TEST(Recovery, AStateFolderTheDosRefusesSendsThePageOn) {
  testing::TempDirectory elsewhere;
  Dos dos(elsewhere.path() / "gone");
  const std::filesystem::path state = elsewhere.path() / "state" / "kolbrix";
  const std::filesystem::path temporary = elsewhere.path() / "tmp";
  std::filesystem::create_directory(temporary);
  const std::vector<uint8_t> bytes{1, 2, 3};
  dos.InjectFault({DosStep::kCreate, "kolbrix", EACCES});
  const SavedRecovery saved =
      SaveRecoveryFile(dos, {dos.CurrentDirectory(), state, temporary}, 4, bytes);
  EXPECT_EQ(saved.file, temporary / "KOLBRIX-RECOVER-4.ADF");
  EXPECT_FALSE(std::filesystem::exists(state));
  EXPECT_EQ(ReadBytes(saved.file), bytes);

  dos.ClearFaults();
  EXPECT_EQ(SaveRecoveryFile(dos, {dos.CurrentDirectory(), state, temporary}, 4, bytes).file,
            state / "KOLBRIX-RECOVER-4.ADF");
}

// Nowhere takes page 1's file (its temporary name is a folder everywhere): page 1 is told as
// kept in its page file, the current page as lost; nothing claims what did not happen.
TEST(Recovery, APageThatCannotBeSavedIsToldAsKeptOrLost) {
  ProgramRun run;
  testing::TempDirectory elsewhere;
  const EnvironmentSet state("XDG_STATE_HOME", (elsewhere.path() / "state").string());
  const EnvironmentSet temporary("TMPDIR", (elsewhere.path() / "tmp").string());
  for (const auto& folder : {run.directory.path(), elsewhere.path() / "state" / "kolbrix",
                             elsewhere.path() / "tmp"}) {
    std::filesystem::create_directories(folder / ".KOLBRIX-RECOVER-1.ADF.part");
    std::filesystem::create_directories(folder / ".KOLBRIX-RECOVER-2.ADF.part");
  }
  run.host.Type("one").Extended(kScanAltN).Type("2").Char(13).Type("two");
  const ProgramResult result = run.Run();
  EXPECT_TRUE(Says(result.errors, "page 1 could not be saved (Is a directory); its page file " +
                                      run.Path("KOLBRIX.PG1").string() + " was kept"));
  EXPECT_TRUE(Says(result.errors, "page 2 could not be saved (Is a directory) and is lost."));
  EXPECT_FALSE(Says(result.errors, "saved in"));
  EXPECT_TRUE(std::filesystem::exists(run.Path("KOLBRIX.PG1")));
  EXPECT_TRUE(std::filesystem::exists(run.Path("KOLBRIX.LCK"))) << "the next start recovers it";
}

}  // namespace
}  // namespace kolbrix
