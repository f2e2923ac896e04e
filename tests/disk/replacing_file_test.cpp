#include "disk/replacing_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "formats/format_test_support.h"

namespace kolbrix {
namespace {

using testing::Bytes;

std::size_t FilesIn(const std::filesystem::path& dir) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReplaceFileWith, ReplacesAndKeepsPermissions) {
  testing::TempDir dir;
  testing::WriteFile(dir / "PIC.ANS", Bytes("old"));
  ::chmod((dir / "PIC.ANS").c_str(), 0640);
  ASSERT_EQ(ReplaceFileWith(dir / "PIC.ANS", Bytes("new picture")), 0);
  EXPECT_EQ(testing::ReadBytes(dir / "PIC.ANS"), Bytes("new picture"));
  struct stat st;
  ASSERT_EQ(::stat((dir / "PIC.ANS").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ReplaceFileWith, WritesThroughASymbolicLink) {
  testing::TempDir dir;
  testing::WriteFile(dir / "real.ans", Bytes("old"));
  std::filesystem::create_symlink(dir / "real.ans", dir / "link.ans");
  ASSERT_EQ(ReplaceFileWith(dir / "link.ans", Bytes("new")), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ans"));
  EXPECT_EQ(testing::ReadBytes(dir / "real.ans"), Bytes("new"));
}

TEST(ReplaceFileWith, FailuresKeepTheOldFile) {
  testing::TempDir dir;
  EXPECT_EQ(ReplaceFileWith(dir / "no/such/dir/PIC.ANS", Bytes("x")), ENOENT);
  EXPECT_EQ(CannotWriteText("no/PIC.ANS", ENOENT), "cannot write no/PIC.ANS: No such file or directory");

  std::filesystem::create_directory(dir / "PIC.BIN");
  EXPECT_EQ(ReplaceFileWith(dir / "PIC.BIN", Bytes("x")), EISDIR);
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
  const int replaced = ReplaceFileWith(dir / "OLD.ANS", ByteVector(5000, 'x'));
  // A new file that cannot be written whole is not left behind either.
  const int fresh = ReplaceFileWith(dir / "NEW.ANS", ByteVector(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(replaced, EFBIG);
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.ANS"), Bytes("the old picture"));
  EXPECT_EQ(fresh, EFBIG);
  EXPECT_EQ(FilesIn(dir.path()), 2u);  // OLD.ANS and the PIC.BIN directory
}

TEST(ReplacingFile, TheOldFileStaysUntilCommit) {
  testing::TempDir dir;
  testing::WriteFile(dir / "OLD.PNG", Bytes("old"));
  // Small pieces are gathered, a large one goes straight through: the order must hold.
  const std::string large(100000, 'x');
  auto writePieces = [&](ReplacingFile& file) {
    ASSERT_EQ(file.Open(), 0);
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
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(file.Written(), 4u + large.size() + 3u);
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.PNG"), Bytes("new " + large + "end"));
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  // A new file gets the permissions a created file gets.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(ReplaceFileWith(dir / "NEW.PNG", Bytes("x")), 0);
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat((dir / "NEW.PNG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// The crash handler's write: the old file or the new one, and no temporary file left.
TEST(WriteDurably, ReplacesThroughItsTemporaryName) {
  testing::TempDir dir;
  testing::WriteFile(dir / "KOLBRIX.SWP", Bytes("old"));
  const std::string file = dir / "KOLBRIX.SWP", temporary = dir / "KOLBRIX.SW$";
  const ByteVector bytes = Bytes("recovered");
  ASSERT_EQ(WriteDurably(file.c_str(), temporary.c_str(), bytes.data(), bytes.size(), true), 0);
  EXPECT_EQ(testing::ReadBytes(file), bytes);
  EXPECT_EQ(FilesIn(dir.path()), 1u);
  const std::string missing = dir / "no/KOLBRIX.SWP", missingTemporary = dir / "no/KOLBRIX.SW$";
  EXPECT_EQ(WriteDurably(missing.c_str(), missingTemporary.c_str(), bytes.data(), bytes.size(),
                         true),
            ENOENT);
  EXPECT_EQ(EraseDurably(file.c_str()), 0);
  EXPECT_EQ(EraseDurably(file.c_str()), ENOENT);
}

// A new recovery file never takes the place of one that is there, and a link planted at the
// temporary name (in a shared temporary folder) is never written through.
TEST(WriteDurably, NeitherWritesOverAFileNorThroughALink) {
  testing::TempDir dir;
  const std::string file = dir / "R.ADF", temporary = dir / ".R.ADF.part";
  const ByteVector bytes = Bytes("page");
  testing::WriteFile(dir / "R.ADF", Bytes("earlier"));
  EXPECT_EQ(WriteDurably(file.c_str(), temporary.c_str(), bytes.data(), bytes.size(), false),
            EEXIST);
  EXPECT_EQ(testing::ReadBytes(dir / "R.ADF"), Bytes("earlier"));
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  testing::WriteFile(dir / "victim", Bytes("root's"));
  std::filesystem::create_symlink(dir / "victim", temporary);
  const std::string fresh = dir / "S.ADF";
  ASSERT_EQ(WriteDurably(fresh.c_str(), temporary.c_str(), bytes.data(), bytes.size(), false), 0);
  EXPECT_EQ(testing::ReadBytes(dir / "victim"), Bytes("root's"));
  EXPECT_EQ(testing::ReadBytes(dir / "S.ADF"), bytes);
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "S.ADF"));
}

// A pipe or a device where a file is written: never renamed over. The editor refuses it,
// kolconv writes into it, as a shell's redirection does.
TEST(ReplaceFileWith, APipeOrADeviceIsStreamedOrRefusedNeverReplaced) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(ReplaceFileWith(dir / "pipe", Bytes("x")), kNotAFileError);
  EXPECT_EQ(CannotWriteText("pipe", kNotAFileError),
            "cannot write pipe: it is not a file (a pipe, a device or a socket)");
  // A reader on the other end takes what is streamed.
  std::string read;
  std::thread reader([&] { read = std::string(testing::ReadText(dir / "pipe")); });
  EXPECT_EQ(ReplaceFileWith(dir / "pipe", Bytes("streamed"), NotAFile::kStream), 0);
  reader.join();
  EXPECT_EQ(read, "streamed");
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
  // Device nodes of this test's own: /dev/null's and /dev/full's numbers.
  if (::geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
  ASSERT_EQ(::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod((dir / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  EXPECT_EQ(ReplaceFileWith(dir / "null", Bytes("x")), kNotAFileError);
  EXPECT_EQ(ReplaceFileWith(dir / "null", Bytes("x"), NotAFile::kStream), 0);
  EXPECT_EQ(ReplaceFileWith(dir / "full", Bytes("x"), NotAFile::kStream), ENOSPC);
  for (const char* node : {"null", "full"})
    EXPECT_TRUE(std::filesystem::is_character_file(dir / node)) << node;
  EXPECT_EQ(FilesIn(dir.path()), 3u);
}

// Other names of a file go on sharing it: it is written in place.
TEST(ReplaceFileWith, AHardLinkedFileKeepsItsLinks) {
  testing::TempDir dir;
  testing::WriteFile(dir / "PIC.ANS", Bytes("the old picture, longer"));
  std::filesystem::create_hard_link(dir / "PIC.ANS", dir / "ALSO.ANS");
  ASSERT_EQ(ReplaceFileWith(dir / "PIC.ANS", Bytes("new")), 0);
  EXPECT_EQ(testing::ReadBytes(dir / "ALSO.ANS"), Bytes("new"));
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "PIC.ANS"), 2u);
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

// Root replacing another user's file leaves it that user's.
TEST(ReplaceFileWith, RootKeepsTheOwnerOfAReplacedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  testing::TempDir dir;
  testing::WriteFile(dir / "THEIRS.ANS", Bytes("old"));
  ASSERT_EQ(::chown((dir / "THEIRS.ANS").c_str(), 65534, 65534), 0);
  ASSERT_EQ(ReplaceFileWith(dir / "THEIRS.ANS", Bytes("new")), 0);
  struct stat st;
  ASSERT_EQ(::stat((dir / "THEIRS.ANS").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

}  // namespace
}  // namespace kolbrix
