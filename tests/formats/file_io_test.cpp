#include "formats/picture_file_io.h"
#include "formats/picture_input.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "format_test_support.h"

namespace kolbrix {
namespace {

using testing::Bytes;

std::size_t FilesIn(const std::filesystem::path& dir) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(WriteFileReplacing, ReplacesAndKeepsPermissions) {
  testing::TempDir dir;
  testing::WriteFile(dir / "PIC.ANS", Bytes("old"));
  ::chmod((dir / "PIC.ANS").c_str(), 0640);
  FormatResult result = WriteFileReplacing(dir / "PIC.ANS", Bytes("new picture"));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.savedFileSize, 11u);
  EXPECT_EQ(testing::ReadBytes(dir / "PIC.ANS"), Bytes("new picture"));
  struct stat st;
  ASSERT_EQ(::stat((dir / "PIC.ANS").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(WriteFileReplacing, WritesThroughASymbolicLink) {
  testing::TempDir dir;
  testing::WriteFile(dir / "real.ans", Bytes("old"));
  std::filesystem::create_symlink(dir / "real.ans", dir / "link.ans");
  ASSERT_TRUE(WriteFileReplacing(dir / "link.ans", Bytes("new")).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ans"));
  EXPECT_EQ(testing::ReadBytes(dir / "real.ans"), Bytes("new"));
}

TEST(WriteFileReplacing, FailuresKeepTheOldFile) {
  testing::TempDir dir;
  FormatResult missingDir = WriteFileReplacing(dir / "no/such/dir/PIC.ANS", Bytes("x"));
  EXPECT_FALSE(missingDir.ok());
  EXPECT_NE(missingDir.error.find("no/such/dir/PIC.ANS"), std::string::npos) << missingDir.error;

  std::filesystem::create_directory(dir / "PIC.BIN");
  EXPECT_FALSE(WriteFileReplacing(dir / "PIC.BIN", Bytes("x")).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PIC.BIN"));

  // A write that stops half-way (here at the file size limit) leaves the old file and no
  // temporary file behind.
  testing::WriteFile(dir / "OLD.ANS", Bytes("the old picture"));
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FormatResult result = WriteFileReplacing(dir / "OLD.ANS", ByteVector(5000, 'x'));
  // A new file that cannot be written whole is not left behind either.
  FormatResult fresh = WriteFileReplacing(dir / "NEW.ANS", ByteVector(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("OLD.ANS"), std::string::npos) << result.error;
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.ANS"), Bytes("the old picture"));
  EXPECT_FALSE(fresh.ok());
  EXPECT_NE(fresh.error.find("NEW.ANS"), std::string::npos) << fresh.error;
  EXPECT_EQ(FilesIn(dir.path()), 2u);  // OLD.ANS and the PIC.BIN directory
}

TEST(ReplacingFile, TheOldFileStaysUntilCommit) {
  testing::TempDir dir;
  testing::WriteFile(dir / "OLD.PNG", Bytes("old"));
  // Small pieces are gathered, a large one goes straight through: the order must hold.
  const std::string large(100000, 'x');
  auto writePieces = [&](ReplacingFile& file) {
    ASSERT_TRUE(file.Open().ok());
    EXPECT_TRUE(file.Write(Bytes("new ")));
    EXPECT_TRUE(file.Write(Bytes(large)));
    EXPECT_TRUE(file.Write(Bytes("end")));
    EXPECT_EQ(testing::ReadBytes(dir / "OLD.PNG"), Bytes("old"));
  };
  {
    ReplacingFile abandoned(dir / "OLD.PNG");
    writePieces(abandoned);
  }
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.PNG"), Bytes("old"));
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  ReplacingFile file(dir / "OLD.PNG");
  writePieces(file);
  FormatResult committed = file.Commit();
  ASSERT_TRUE(committed.ok()) << committed.error;
  EXPECT_EQ(committed.savedFileSize, 4u + large.size() + 3u);
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.PNG"), Bytes("new " + large + "end"));
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  // A new file gets the permissions a created file gets.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteFileReplacing(dir / "NEW.PNG", Bytes("x")).ok());
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat((dir / "NEW.PNG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(PictureInput, MissingOrDirectory) {
  testing::TempDir dir;
  PictureInput missing;
  FormatResult result = missing.Open(dir / "NONE.BIN");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("NONE.BIN"), std::string::npos);
  PictureInput directory;
  EXPECT_FALSE(directory.Open(dir.path().string()).ok());
}

}  // namespace
}  // namespace kolbrix
