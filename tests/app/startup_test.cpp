#include "app/startup.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "assets/builtin_pictures.h"
#include "biosfont/bios_fonts.h"
#include "core/page_files.h"
#include "state/program_end.h"
#include "support/program_run.h"

namespace kolbrix {
namespace {

using testing::Harness;
using testing::ProgramRun;
using testing::ReadBytes;

TEST(StartUp, PreparesStatePageFilesAndColours) {
  Harness h;
  h.ctx.state.videoMode = 3, h.ctx.state.pageNumber = 4, h.ctx.state.foreground = 2;
  h.ctx.page->At(4, 200) = Cell{'x', 0x4F};
  h.Start({"/Q"});
  const EditorState& s = h.ctx.state;
  EXPECT_EQ(s.commandLine, "/Q");
  EXPECT_EQ(s.videoMode, 1);
  EXPECT_EQ(s.pageNumber, 1);
  EXPECT_EQ(s.foreground, 7);
  EXPECT_EQ(s.editRows, 24);
  EXPECT_EQ(s.topRow, 1);
  EXPECT_TRUE(s.mousePresent);
  EXPECT_TRUE(s.swapAvailable) << "/bin/sh is always there";
  EXPECT_EQ(h.ctx.page->At(4, 200), kBlankCell);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(ReadBytes(h.directory.path() / PageFileName(k)).size(), 64160u);
  EXPECT_EQ(ReadBytes(h.directory.path() / "KOLBRIX.CFG").size(), 12u);
  // Faded in from black to the colours of text mode 3; bright backgrounds; 8-dot cells.
  EXPECT_EQ(h.pc.vga.dac, DefaultDacPalette());
  EXPECT_EQ(h.ctx.colours.workingPalette, DefaultDacPalette());
  EXPECT_EQ(h.ctx.colours.defaultFont, BiosFont8x16());
  EXPECT_FALSE(h.pc.vga.blinkEnabled);
  EXPECT_FALSE(h.pc.vga.NineDotCells());
  EXPECT_EQ(h.pc.vga.crtc[0x0A], 0x06);  // underline cursor
  EXPECT_EQ(h.ScreenText(25, 29, 6), "Page:1");
  EXPECT_EQ(h.pc.vga.CellAt(1, 1), kBlankCell);
  EXPECT_GE(h.pc.Retraces(), 64u);
}

TEST(StartUp, MouseSwitchTurnsTheMouseOff) {
  Harness h;
  h.Start({"/Q", "/M"});
  EXPECT_FALSE(h.ctx.state.mousePresent);
}

TEST(StartUp, MouseIsPlacedOnTheFirstRow) {
  Harness h;
  h.Start({"/Q"});
  EXPECT_EQ(h.pc.mouse.x, 8);  // column 0 is outside the area: the driver keeps it at 1
  EXPECT_EQ(h.pc.mouse.y, 8);
  EXPECT_EQ(h.pc.mouse.maxY, 24 * 8);
}

// Notes, at every frame shown, where the display starts and which title picture it shows.
class TitleWatchingHost : public HeadlessHost {
 public:
  struct Frame {
    int startCell;
    int title;  // 0: none
  };
  std::vector<Frame> frames;
  void Present(const Pc& pc) override {
    HeadlessHost::Present(pc);
    int title = 0;
    for (int n = 1; n <= kTitlePictureCount; ++n) {
      const auto cells = TitlePicture(n);
      if (std::equal(cells.begin(), cells.end(), pc.vga.text.begin())) title = n;
    }
    frames.push_back({pc.vga.StartAddress(), title});
  }
};

TEST(StartUp, TitlePictureSlidesDownIntoView) {
  TitleWatchingHost host;
  testing::TempDirectory directory;
  Pc pc(host, directory.path());
  Context ctx(pc);
  StartUp(ctx, {"/M"});
  std::size_t first = 0;
  while (first < host.frames.size() && host.frames[first].title == 0) ++first;
  ASSERT_LT(first, host.frames.size()) << "no title picture was shown";
  ASSERT_GT(first, 0u);
  // The frame before shows an empty part of screen memory, far below the picture.
  EXPECT_EQ(host.frames[first - 1].startCell, 48 * 80);
  std::vector<int> starts;
  for (std::size_t i = first; i < host.frames.size() && host.frames[i].title != 0; ++i)
    starts.push_back(host.frames[i].startCell);
  ASSERT_GE(starts.size(), 80u);
  EXPECT_EQ(starts.front(), 24 * 80) << "only the picture's last row comes into view first";
  EXPECT_TRUE(std::is_sorted(starts.rbegin(), starts.rend())) << "and it only moves down";
  EXPECT_EQ(starts.back(), 0);
  // Afterwards the display is back at the top of an editing screen.
  EXPECT_EQ(pc.vga.StartAddress(), 0);
  EXPECT_EQ(pc.vga.PresetRowScan(), 0);
  EXPECT_EQ(pc.vga.CellAt(1, 1), kBlankCell);
}

TEST(StartUp, QuickSwitchSkipsTheTitle) {
  TitleWatchingHost host;
  testing::TempDirectory directory;
  Pc pc(host, directory.path());
  Context ctx(pc);
  StartUp(ctx, {"/Q"});
  for (const auto& frame : host.frames) ASSERT_EQ(frame.title, 0);
}

TEST(StartUp, LoadsTheFirstArgumentThatNamesAFile) {
  Harness h;
  std::filesystem::create_directory(h.directory.path() / "folder.ans");
  std::ofstream(h.directory.path() / "first.ans") << "\x1b[Hone";
  std::ofstream(h.directory.path() / "second.ans") << "\x1b[Htwo";
  h.Start({"/Q", "folder.ans", "missing.ans", "FIRST.ANS", "second.ans", "/M"});
  EXPECT_EQ(h.PageText(1, 1, 4), "one ");
  EXPECT_FALSE(h.ctx.state.mousePresent) << "switches after the names count too";
  EXPECT_EQ(h.pc.vga.dac, DefaultDacPalette()) << "faded in after the load";
  EXPECT_EQ(h.ScreenText(1, 1, 3), "one");
}

TEST(StartUp, TooLittleDiskSpaceEndsWithCodeOne) {
  // A current directory that does not exist has no free space to read.
  HeadlessHost host;
  testing::TempDirectory directory;
  Pc pc(host, directory.path() / "gone");
  const ProgramResult result = RunProgram(pc, {"/Q"});
  EXPECT_EQ(result.exitCode, 1);
  const std::string message = "You must have atleast 2 MB Free Disk Space to run this program.";
  ASSERT_EQ(result.report.size(), 1u);
  EXPECT_EQ(result.report[0], "\u25A0 " + message);
  EXPECT_EQ(pc.vga.CellAt(1, 1), (Cell{0xFE, 0x01}));
  std::string row;
  for (int c = 3; c < 3 + int(message.size()); ++c) row += char(pc.vga.CellAt(c, 1).character);
  EXPECT_EQ(row, message);
  EXPECT_EQ(pc.vga.CellAt(3, 1).attribute, 0x09);
  EXPECT_EQ(pc.vga.cursorRow, 1) << "the message ends with a line break";
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

// Nested folders whose full path is longer than PATH_MAX, made and removed one step at a time
// (the system takes no such path whole).
class DeepFolder {
 public:
  explicit DeepFolder(const std::filesystem::path& top) : top_(top) {
    const std::string name(200, 'd');
    int at = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    path_ = top;
    while (path_.string().size() <= PATH_MAX) {
      mkdirat(at, name.c_str(), 0700);
      const int next = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY);
      close(at);
      at = next;
      path_ /= name;
      ++depth_;
    }
    close(at);
  }
  ~DeepFolder() {
    const std::string name(200, 'd');
    for (int level = depth_; level > 0; --level) {
      int at = open(top_.c_str(), O_RDONLY | O_DIRECTORY);
      for (int i = 1; i < level; ++i) {
        const int next = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(at);
        at = next;
      }
      unlinkat(at, name.c_str(), AT_REMOVEDIR);
      close(at);
    }
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path top_, path_;
  int depth_ = 0;
};

TEST(StartUp, AFolderPathTooLongForTheSystemIsRefusedWithWhatIsWrong) {
  HeadlessHost host;
  testing::TempDirectory directory;
  const DeepFolder deep(directory.path());
  Pc pc(host, deep.path());
  const ProgramResult result = RunProgram(pc, {"/Q"});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.report.size(), 1u);
  EXPECT_EQ(result.report[0].rfind("\u25A0 The path of this folder is " +
                                       std::to_string(deep.path().string().size()) +
                                       " bytes long, too long",
                                   0),
            0u)
      << result.report[0];
}

}  // namespace
}  // namespace kolbrix
