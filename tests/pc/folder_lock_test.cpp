#include "pc/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>

#include "core/page_files.h"
#include "files/without_override.h"
#include "formats/adf.h"
#include "support/program_run.h"

namespace kolbrix {
namespace {

using testing::ClosingHost;
using testing::ProgramRun;
using testing::ReadBytes;

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A page file as an editor leaves it: rows 0..400, with `text` at the start of row 1.
std::vector<uint8_t> PageFileWith(const std::string& text) {
  std::vector<uint8_t> bytes(kPageFileBytes);
  for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] = ' ', bytes[i + 1] = 0x07;
  for (std::size_t i = 0; i < text.size(); ++i) bytes[kRowBytes + 2 * i] = uint8_t(text[i]);
  return bytes;
}

// A row of the screen, without the blanks at its end.
std::string ScreenRow(const Pc& pc, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) text += char(pc.vga.CellAt(column, row).character);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(FolderLock, ASecondRunInTheFolderRefusesAndTouchesNoPageFile) {
  ProgramRun run;
  const std::vector<uint8_t> first = PageFileWith("first");
  WriteBytes(run.Path("KOLBRIX.PG1"), first);
  // The first editor holds the folder.
  FolderLock::Attempt other = FolderLock::Take(run.Path(kFolderLockName));
  ASSERT_TRUE(other.lock);
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Mentions(result.report, "already running in this folder (process " +
                                          std::to_string(getpid()) + ")"));
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX.PG1")), first);
  EXPECT_FALSE(std::filesystem::exists(run.Path("KOLBRIX.PG2")));
  EXPECT_TRUE(std::filesystem::exists(run.Path(kFolderLockName)));
}

// A window goes away with the program: the refusal stays up in it until a key.
TEST(FolderLock, AWindowShowsTheRefusalUntilAKey) {
  ProgramRun run;
  run.host.keepGoesAway = true;
  FolderLock::Attempt other = FolderLock::Take(run.Path(kFolderLockName));
  ASSERT_TRUE(other.lock);
  run.host.WaitMillis(3000).Char('x');
  const ProgramResult result = run.Run();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(run.host.presentedText.find("already running in this folder"), std::string::npos);
  EXPECT_GE(run.pc.NowMicros(), 3'000'000);
}

TEST(FolderLock, QuitRemovesTheLockAndTheNextRunStartsClean) {
  ProgramRun run;
  run.host.Type("a").Extended(kScanAltX).Type("y");
  EXPECT_EQ(run.Run().exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(run.Path(kFolderLockName)));
  // A lock taken and released by another run in between changes nothing either.
  FolderLock::Take(run.Path(kFolderLockName)).lock->Release();
  ProgramRun again;
  again.host.signal = SIGTERM;
  EXPECT_EQ(again.Run().exitCode, 128 + SIGTERM);
}

// An editor killed outright leaves its lock file, with nobody holding it, and its page files.
TEST(FolderLock, PagesLeftByARunThatDidNotEndBecomeRecoveryFiles) {
  ProgramRun run;
  WriteBytes(run.Path(kFolderLockName), {'4', '2', '\n'});
  WriteBytes(run.Path("KOLBRIX.PG1"), PageFileWith("one"));
  WriteBytes(run.Path("KOLBRIX.PG2"), PageFileWith(""));
  WriteBytes(run.Path("KOLBRIX.PG4"), PageFileWith("four"));
  const std::vector<uint8_t> users(10, 0x33);
  WriteBytes(run.Path("KOLBRIX-RECOVER-4.ADF"), users);
  // The page files were last written before the user's file: their pages list after it.
  const int64_t now = std::time(nullptr);
  run.pc.dos.SetModifiedTime("KOLBRIX.PG1", now - 100);
  run.pc.dos.SetModifiedTime("KOLBRIX.PG4", now - 200);
  std::vector<std::string> rows;
  run.host.whenDone.push_back([&](ClosingHost& host) {
    for (int row : {2, 4, 5, 6, 7}) rows.push_back(ScreenRow(run.pc, row));
    host.Char(27);  // on to the editor
  });
  run.Run();
  EXPECT_EQ(rows[0], "Pages 1 4 came from the page files of a run that did not end.");
  EXPECT_NE(rows[1].find("KOLBRIX-RECOVER-4.ADF"), std::string::npos) << rows[1];
  EXPECT_EQ(rows[1].find("(page file)"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("KOLBRIX-RECOVER-1.ADF (page file)"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("KOLBRIX-RECOVER-4-2.ADF (page file)"), std::string::npos) << rows[3];
  EXPECT_EQ(rows[4], "");
  EXPECT_EQ(run.pc.dos.ModifiedTime("KOLBRIX-RECOVER-1.ADF"), now - 100);
  Picture page;
  Palette palette{};
  Font font{};
  DecodeAdf(ReadBytes(run.Path("KOLBRIX-RECOVER-1.ADF")), page, palette, font);
  EXPECT_EQ(page.Get(1, 1).character, 'o');
  EXPECT_EQ(page.Get(3, 1).character, 'e');
  DecodeAdf(ReadBytes(run.Path("KOLBRIX-RECOVER-4-2.ADF")), page, palette, font);
  EXPECT_EQ(page.Get(4, 1).character, 'r');
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-4.ADF")), users);
  EXPECT_FALSE(std::filesystem::exists(run.Path("KOLBRIX-RECOVER-2.ADF"))) << "a blank page";
}

TEST(FolderLock, ALockFileThatIsEmptyIsNoSignOfAnEarlierRun) {
  ProgramRun run;
  WriteBytes(run.Path(kFolderLockName), {});
  WriteBytes(run.Path("KOLBRIX.PG1"), PageFileWith("old"));
  run.Run();
  EXPECT_FALSE(std::filesystem::exists(run.Path("KOLBRIX-RECOVER-1.ADF")));
}

// What stands where the lock file should be, and is not one this run can hold: the start is
// refused with the reason, before a page file is made, and a link is never followed.
TEST(FolderLock, ALockFileThatCannotBeTakenRefusesTheStartWithTheReason) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); },
       "KOLBRIX.LCK is a folder"},
      {"a link", [](const auto& lock) { std::filesystem::create_symlink("victim", lock); },
       "KOLBRIX.LCK is a symbolic link"},
      {"a dangling link",
       [](const auto& lock) { std::filesystem::create_symlink("nothing-yet", lock); },
       "KOLBRIX.LCK is a symbolic link"},
      {"a pipe", [](const auto& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
       "KOLBRIX.LCK is not a file"},
      {"a hard link",
       [](const auto& lock) { std::filesystem::create_hard_link(lock.parent_path() / "victim", lock); },
       "KOLBRIX.LCK has other names (hard links)"},
      {"unreadable",
       [](const auto& lock) {
         WriteBytes(lock, {'4', '2', '\n'});
         std::filesystem::permissions(lock, std::filesystem::perms::none);
       },
       "KOLBRIX.LCK cannot be opened (Permission denied)"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    WriteBytes(run.Path("victim"), {'v'});
    c.make(run.Path(kFolderLockName));
    ProgramResult result;
    {
      testing::WithoutFileOverride asAUser;  // root opens a file of mode 000
      result = run.Run();
    }
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_TRUE(Mentions(result.report, c.reason)) << c.what << ": " << result.report.at(0);
    EXPECT_FALSE(std::filesystem::exists(run.Path("KOLBRIX.PG1"))) << c.what;
    EXPECT_EQ(ReadBytes(run.Path("victim")), std::vector<uint8_t>{'v'}) << c.what;
    EXPECT_FALSE(std::filesystem::exists(run.Path("nothing-yet"))) << c.what;
  }
}

// A folder that holds a link (or a folder, or a pipe) at a page file's name or the shell's
// copy's: the start is refused naming it, and nothing is written where it points.
TEST(FolderLock, APageFileThatIsNotOneRefusesTheStart) {
  for (const char* name : {"KOLBRIX.PG1", "KOLBRIX.PG9", "KOLBRIX.SWP"}) {
    ProgramRun run;
    std::filesystem::create_directory(run.Path("victims"));
    WriteBytes(run.Path("victims/pg.txt"), {'v'});
    std::filesystem::create_symlink("victims/pg.txt", run.Path(name));
    const ProgramResult result = run.Run();
    EXPECT_EQ(result.exitCode, 1) << name;
    EXPECT_TRUE(Mentions(result.report, std::string(name) +
                                            " is a symbolic link, which the editor never follows"))
        << name << ": " << (result.report.empty() ? "" : result.report[0]);
    EXPECT_EQ(ReadBytes(run.Path("victims/pg.txt")), std::vector<uint8_t>{'v'}) << name;
    EXPECT_FALSE(std::filesystem::exists(run.Path(kFolderLockName))) << name;
  }
  // One planted while the editor runs: the page switch says so, and writes nothing through it.
  ProgramRun run;
  WriteBytes(run.Path("victim"), {'v'});
  std::string line;
  run.host.Type("x");
  run.host.whenDone.push_back([&](ClosingHost& host) {
    std::filesystem::remove(run.Path("KOLBRIX.PG1"));
    std::filesystem::create_symlink("victim", run.Path("KOLBRIX.PG1"));
    host.Extended(kScanAltN).Type("2").Char(13);
  });
  run.host.whenDone.push_back([&](ClosingHost&) { line = ScreenRow(run.pc, 24); });
  run.Run();
  EXPECT_EQ(line, "Not switched: KOLBRIX.PG1 is a symbolic link, which the editor never follows");
  EXPECT_EQ(ReadBytes(run.Path("victim")), std::vector<uint8_t>{'v'});
}

}  // namespace
}  // namespace kolbrix
