#include "pc/dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct DosTest : ::testing::Test {
  testing::TempDirectory directory;
  Dos dos{directory.path()};

  fs::path In(const std::string& name) const { return directory.path() / name; }
  void Put(const std::string& name, const std::string& text) const { std::ofstream(In(name)) << text; }
  std::string Text(const std::string& name) const { return testing::ReadText(In(name)); }
  std::size_t EntryCount() const {
    return std::size_t(std::distance(fs::directory_iterator(directory.path()), {}));
  }
};

const Bytes kNew = {'n', 'e', 'w', '!'};

TEST_F(DosTest, FindExistingMatchesEveryPartWithoutRegardToCase) {
  fs::create_directories(In("Pics") / "old");
  Put("Pics/old/cat.ans", "x");
  auto found = dos.FindExisting("PICS/OLD/CAT.ANS");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, In("Pics") / "old" / "cat.ans");
  EXPECT_EQ(dos.FindExisting(In("PICS/old/CAT.ans").string()), found) << "an absolute name";
  EXPECT_FALSE(dos.FindExisting("PICS/NEW/CAT.ANS"));
  EXPECT_FALSE(dos.FindExisting(""));
  EXPECT_EQ(dos.PathForNewFile("pics/OLD/DOG.ANS"), In("Pics") / "old" / "DOG.ANS");
}

TEST_F(DosTest, ReadFaultsStrikeAfterTheirBytesAndOnlyOnTheirFile) {
  Put("PIC.ANS", "abcdefgh");
  Put("OTHER.ANS", "abcdefgh");
  struct Case {
    DosFault fault;
    int error;
    std::size_t read;
  };
  const Case cases[] = {
      {{DosStep::kOpen, "pic.ans", EACCES}, EACCES, 0},
      {{DosStep::kRead, "Pic.Ans", EIO, 3}, EIO, 3},
      {{DosStep::kRead, "PIC.ANS", 0, 3}, 0, 3},  // a file that seems to end early
      {{DosStep::kRead, "PIC.ANS", EIO, 8}, EIO, 8},
      {{DosStep::kRead, "PIC.ANS", EIO, 9}, 0, 8},  // the file ends before the fault
      {{DosStep::kRead, "", EIO, 0}, EIO, 0},       // every file
  };
  for (const Case& c : cases) {
    dos.ClearFaults();
    dos.InjectFault(c.fault);
    Bytes bytes;
    EXPECT_EQ(dos.ReadFile("PIC.ANS", bytes), c.error) << c.fault.name << " " << c.fault.after;
    EXPECT_EQ(bytes.size(), c.read) << c.fault.name << " " << c.fault.after;
    if (!c.fault.name.empty()) {
      EXPECT_EQ(dos.ReadFile("OTHER.ANS", bytes), 0);
    }
  }
  // A read that stops short of the fault does not meet it.
  dos.ClearFaults();
  dos.InjectFault({DosStep::kRead, "PIC.ANS", EIO, 4});
  Bytes bytes;
  EXPECT_EQ(dos.ReadFile("PIC.ANS", bytes, 4), 0);
  EXPECT_EQ(dos.ReadFile("PIC.ANS", bytes, 0), 0) << "opening alone reads nothing";
}

TEST_F(DosTest, AWriteFaultLeavesWhatLandedAndAReplacementLeavesTheOldFile) {
  Put("PIC.ANS", "old");
  dos.InjectFault({DosStep::kWrite, "PIC.ANS", ENOSPC, 2});
  EXPECT_EQ(dos.ReplaceFile("PIC.ANS", kNew), ENOSPC);
  EXPECT_EQ(Text("PIC.ANS"), "old");
  EXPECT_EQ(EntryCount(), 1u) << "no half-written replacement remains";
  EXPECT_EQ(dos.WriteFile("PIC.ANS", kNew), ENOSPC);
  EXPECT_EQ(Text("PIC.ANS"), "ne") << "written over in place up to the fault";

  dos.ClearFaults();
  Put("PIC.ANS", "old");
  for (const DosStep step : {DosStep::kCreate, DosStep::kRename}) {
    dos.InjectFault({step, "PIC.ANS", EIO});
    EXPECT_EQ(dos.ReplaceFile("PIC.ANS", kNew), EIO);
    EXPECT_EQ(Text("PIC.ANS"), "old");
    EXPECT_EQ(EntryCount(), 1u);
    dos.ClearFaults();
  }
  EXPECT_EQ(dos.ReplaceFile("PIC.ANS", kNew), 0);
  EXPECT_EQ(Text("PIC.ANS"), "new!");
}

TEST_F(DosTest, AWriteProtectedFileReadsAsReadOnlyAndCannotBeWrittenOver) {
  Put("PIC.ANS", "old");
  dos.WriteProtect("pic.ans");
  ASSERT_TRUE(dos.Attributes("PIC.ANS"));
  EXPECT_TRUE(*dos.Attributes("PIC.ANS") & kAttrReadOnly);
  EXPECT_EQ(dos.WriteFile("PIC.ANS", kNew), EACCES);
  EXPECT_EQ(Text("PIC.ANS"), "old");
  // Nor may a new file beside it take its place.
  EXPECT_EQ(dos.ReplaceFile("PIC.ANS", kNew), EACCES);
  EXPECT_EQ(Text("PIC.ANS"), "old");
  EXPECT_EQ(dos.WriteFile("NEW.ANS", kNew), 0) << "only existing files are protected";
}

TEST_F(DosTest, AFullDiskTakesNoByteAndReportsNoSpace) {
  EXPECT_GT(dos.FreeSpace(), 0u);
  dos.FillDisk();
  EXPECT_EQ(dos.FreeSpace(), 0u);
  EXPECT_EQ(dos.WriteFile("A.BIN", kNew), ENOSPC);
  EXPECT_EQ(dos.ReplaceFile("B.BIN", kNew), ENOSPC);
  EXPECT_EQ(dos.WriteFile("EMPTY.BIN", {}), 0) << "nothing to write needs no room";
  dos.ClearFaults();
  EXPECT_GT(dos.FreeSpace(), 0u);
}

TEST_F(DosTest, AnEraseFaultKeepsTheFile) {
  Put("PIC.ANS", "old");
  dos.InjectFault({DosStep::kErase, "PIC.ANS", EACCES});
  EXPECT_FALSE(dos.Erase("pic.ans"));
  EXPECT_TRUE(fs::exists(In("PIC.ANS")));
  dos.ClearFaults();
  EXPECT_TRUE(dos.Erase("pic.ans"));
  EXPECT_FALSE(fs::exists(In("PIC.ANS")));
}

TEST_F(DosTest, ExistsCountsADanglingLinkAndFoldersAreMadeUnlessRefused) {
  fs::create_symlink(In("nowhere"), In("LINK"));
  EXPECT_TRUE(dos.Exists(In("LINK")));
  EXPECT_TRUE(dos.Exists("LINK")) << "a relative name is in the current directory";
  EXPECT_FALSE(dos.Exists(In("nowhere")));

  EXPECT_TRUE(dos.MakeDirectories(In("state") / "kolbrix"));
  EXPECT_TRUE(fs::is_directory(In("state") / "kolbrix"));
  EXPECT_TRUE(dos.MakeDirectories(In("state") / "kolbrix")) << "one already there";
  Put("plain", "x");
  EXPECT_FALSE(dos.MakeDirectories(In("plain") / "kolbrix"));
  dos.InjectFault({DosStep::kCreate, "Other", EACCES});
  EXPECT_FALSE(dos.MakeDirectories(In("state") / "other"));
  EXPECT_FALSE(fs::exists(In("state") / "other"));
}

TEST_F(DosTest, TheEnvironmentCanBeChangedForThisPcAlone) {
  ASSERT_TRUE(dos.Environment("PATH"));
  dos.SetEnvironment("PATH", std::nullopt);
  EXPECT_FALSE(dos.Environment("PATH"));
  EXPECT_TRUE(Dos(directory.path()).Environment("PATH")) << "another PC keeps the process's";
  dos.SetEnvironment("HOME", "/somewhere");
  dos.SetEnvironment("HOME", "/elsewhere");
  EXPECT_EQ(dos.Environment("HOME"), "/elsewhere");
}

}  // namespace
}  // namespace kolbrix
