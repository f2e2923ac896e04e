#include "app/recovery_offer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "biosfont/bios_fonts.h"
#include "core/page_files.h"
#include "formats/adf.h"
#include "support/program_run.h"

namespace kolbrix {
namespace {

using testing::ClosingHost;
using testing::ProgramRun;
using testing::ReadBytes;
namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A recovery file as an autosave writes it: `text` at the start of row 1.
std::vector<uint8_t> RecoveryFileWith(const std::string& text) {
  PageBuffer page;
  BlankPictureRows(page);
  for (std::size_t i = 0; i < text.size(); ++i)
    page.At(int(i) + 1, 1) = Cell{uint8_t(text[i]), 0x07};
  Palette palette{};
  std::copy(DefaultDacPalette().begin(), DefaultDacPalette().end(), palette.begin());
  return EncodeAdf(page, palette, BiosFont8x16());
}

std::string ScreenRow(const Pc& pc, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) text += char(pc.vga.CellAt(column, row).character);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string TimeText(int64_t seconds) {
  const std::time_t time = std::time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A run killed outright left its autosaves: the start lists them newest first with page, time
// and size, and loads the ones chosen into their pages; the files themselves stay as they were.
TEST(RecoveryOffer, ListsTheFolderNewestFirstAndLoadsEachChosenOneIntoItsPage) {
  ProgramRun run;
  const int64_t now = std::time(nullptr);
  struct File {
    const char* name;
    const char* text;
    int64_t age;
  };
  const File files[] = {{"KOLBRIX-RECOVER-1.ADF", "older", 300},
                        {"KOLBRIX-RECOVER-3.ADF", "three", 60},
                        {"kolbrix-recover-1-2.adf", "newer", 10}};
  for (const File& file : files) {
    WriteBytes(run.Path(file.name), RecoveryFileWith(file.text));
    run.pc.dos.SetModifiedTime(file.name, now - file.age);
  }
  fs::create_symlink(run.Path("KOLBRIX-RECOVER-3.ADF"), run.Path("KOLBRIX-RECOVER-2.ADF"));
  WriteBytes(run.Path("KOLBRIX-RECOVER-X.ADF"), {1, 2, 3});
  const std::size_t size = RecoveryFileWith("newer").size();
  std::vector<std::string> rows;
  std::string page1, page3File;
  run.host.whenDone.push_back([&](ClosingHost& host) {
    for (int row = 1; row <= 7; ++row) rows.push_back(ScreenRow(run.pc, row));
    host.Char(13).Extended(kScanDown).Char(13).Char(27);
  });
  run.host.whenDone.push_back([&](ClosingHost&) {
    page1 = ScreenRow(run.pc, 1);
    const std::vector<uint8_t> bytes = ReadBytes(run.Path("KOLBRIX.PG3"));
    for (int i = 0; i < 5; ++i) page3File += char(bytes[kRowBytes + 2 * std::size_t(i)]);
  });
  run.Run();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "Recovery files in this folder, newest first: 3");
  const std::string bytes = std::to_string(size / 1000) + " " + std::to_string(size % 1000);
  EXPECT_EQ(rows[2], " Page  Written                  Bytes  File");
  EXPECT_EQ(rows[3], "  1    " + TimeText(now - 10) + std::string(11 - bytes.size(), ' ') +
                         bytes + "  kolbrix-recover-1-2.adf");
  EXPECT_NE(rows[4].find(TimeText(now - 60) + " "), std::string::npos) << rows[4];
  EXPECT_NE(rows[4].find("  KOLBRIX-RECOVER-3.ADF"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("KOLBRIX-RECOVER-1.ADF"), std::string::npos) << rows[5];
  EXPECT_EQ(rows[6], "") << "a link and another name are no recovery files";
  EXPECT_EQ(page1.substr(0, 5), "newer");
  EXPECT_EQ(page3File, "three");
  EXPECT_EQ(run.pc.Tones().size(), 0u) << "no failure line";
  for (const File& file : files)
    EXPECT_EQ(ReadBytes(run.Path(file.name)), RecoveryFileWith(file.text)) << file.name;
}

TEST(RecoveryOffer, DelDeletesAFileAfterTheQuestion) {
  ProgramRun run;
  WriteBytes(run.Path("KOLBRIX-RECOVER-1.ADF"), RecoveryFileWith("one"));
  WriteBytes(run.Path("KOLBRIX-RECOVER-2.ADF"), RecoveryFileWith("two"));
  run.pc.dos.SetModifiedTime("KOLBRIX-RECOVER-1.ADF", std::time(nullptr) - 100);
  std::string question, after;
  run.host.Extended(kScanDel);
  run.host.whenDone.push_back([&](ClosingHost& host) {
    question = ScreenRow(run.pc, 25);
    host.Char('y');
  });
  run.host.whenDone.push_back([&](ClosingHost& host) {
    after = ScreenRow(run.pc, 4);
    host.Char(27);
  });
  run.Run();
  EXPECT_EQ(question.substr(0, 29), "Delete KOLBRIX-RECOVER-2.ADF?");
  EXPECT_FALSE(fs::exists(run.Path("KOLBRIX-RECOVER-2.ADF")));
  EXPECT_NE(after.find("KOLBRIX-RECOVER-1.ADF"), std::string::npos) << after;
  EXPECT_TRUE(fs::exists(run.Path("KOLBRIX-RECOVER-1.ADF")));
}

// However many there are, a recovery file is never written over: the next page gets a name of
// its own.
TEST(RecoveryOffer, AThousandRecoveryFilesAreListedAndNoneIsWrittenOver) {
  ProgramRun run;
  for (int attempt = 1; attempt <= 1000; ++attempt)
    WriteBytes(run.Path(attempt == 1 ? "KOLBRIX-RECOVER-1.ADF"
                                     : "KOLBRIX-RECOVER-1-" + std::to_string(attempt) + ".ADF"),
               {'o', 'l', 'd'});
  std::string title;
  run.host.signal = SIGTERM;
  run.host.whenDone.push_back([&](ClosingHost& host) {
    title = ScreenRow(run.pc, 1);
    host.Char(27).Type("new");
  });
  run.Run();
  EXPECT_EQ(title, "Recovery files in this folder, newest first: 1000");
  for (const char* name : {"KOLBRIX-RECOVER-1.ADF", "KOLBRIX-RECOVER-1-999.ADF",
                           "KOLBRIX-RECOVER-1-1000.ADF"})
    EXPECT_EQ(ReadBytes(run.Path(name)), (std::vector<uint8_t>{'o', 'l', 'd'})) << name;
  EXPECT_EQ(ReadBytes(run.Path("KOLBRIX-RECOVER-1-1001.ADF")), RecoveryFileWith("new"));
}

}  // namespace
}  // namespace kolbrix
