#include "files/load_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "biosfont/bios_fonts.h"
#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/bin.h"
#include "formats/xbin.h"
#include "files/picture_files.h"
#include "support/harness.h"
#include "video/video_modes.h"
#include "without_override.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
void WriteBytes(const fs::path& path, const ByteVector& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Editor : Harness {
  Editor() {
    Start();
    // Something on the page that a load replaces, and a view away from the top.
    ctx.page->At(5, 5) = Cell{'Q', 0x1E};
    ctx.state.topRow = 20, ctx.state.cursorRow = 3, ctx.state.cursorColumn = 9;
  }
  fs::path In(const std::string& name) const { return directory.path() / name; }
  void Load(const std::string& name) {
    Run([&](Context& c) { LoadCommand(c, name); });
  }
  // The page as it was; the view goes home after every load, also a cancelled one.
  bool PageUntouched() const { return ctx.page->At(5, 5) == Cell{'Q', 0x1E}; }
};

PageBuffer SamplePage() {
  PageBuffer page;
  BlankPictureRows(page);
  for (int column = 1; column <= 80; ++column) page.At(column, 1) = Cell{uint8_t('!' + column), 0x1F};
  page.At(3, 30) = Cell{0xDB, 0x4C};
  return page;
}

TEST(LoadCommand, ReadsByExtensionInAnyCase) {
  const PageBuffer sample = SamplePage();
  for (const char* name : {"PIC.BIN", "pic.bin", "Pic.Bin"}) {
    Editor e;
    WriteBytes(e.In(name), EncodeBin(sample));
    e.Load("PIC.BIN");
    for (int row = 1; row <= 400; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(e.ctx.page->At(column, row), sample.At(column, row)) << name << " " << column << "," << row;
    EXPECT_EQ(e.ctx.state.topRow, 1);
    EXPECT_EQ(e.ctx.state.cursorRow, 1);
    EXPECT_EQ(e.ctx.state.cursorColumn, 1);
  }
  // Any other extension, or none, is read as ANSI.
  for (const char* name : {"PIC.TXT", "PIC"}) {
    Editor e;
    WriteBytes(e.In(name), EncodeAnsi(sample, 1));
    e.Load(name);
    EXPECT_EQ(e.ctx.page->At(1, 1), sample.At(1, 1)) << name;
    EXPECT_EQ(e.ctx.page->At(3, 30), sample.At(3, 30)) << name;
    EXPECT_EQ(e.ctx.page->At(5, 5), kBlankCell) << name;
  }
}

TEST(LoadCommand, AdfReplacesPaletteAndFontAnsiLeavesThem) {
  Palette palette = DefaultDacPalette();
  palette[3] = 1, palette[4] = 2, palette[5] = 3;  // register 1
  Font font = BiosFont8x16();
  font['A' * 16 + 4] = 0x5A;
  Editor e;
  WriteBytes(e.In("PIC.ADF"), EncodeAdf(SamplePage(), palette, font));
  e.Load("pic.adf");
  EXPECT_EQ(e.ctx.page->At(1, 1), SamplePage().At(1, 1));
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(e.ctx.colours.workingPalette[3], 1);
  EXPECT_EQ(e.ctx.colours.savedPalette[3], 1);
  EXPECT_EQ(e.pc.vga.GlyphRow('A', 4), 0x5A);
  EXPECT_EQ(e.ctx.colours.workingFont['A' * 16 + 4], 0x5A);

  // Then an ANSI file: the colours and the font stay those of the ADF file.
  WriteBytes(e.In("PIC.ANS"), EncodeAnsi(SamplePage(), 1));
  e.Load("PIC.ANS");
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(e.pc.vga.GlyphRow('A', 4), 0x5A);
}

TEST(LoadCommand, XbinReplacesPaletteAndFontAsAnAdfDoes) {
  Palette palette = DefaultDacPalette();
  palette[20 * 3] = 33;  // text colour 6
  Font font = BiosFont8x16();
  font['A' * 16 + 4] = 0x5A;
  Editor e;
  ByteVector file;
  ASSERT_TRUE(EncodeXbin(SamplePage(), palette, font, file).ok());
  WriteBytes(e.In("PIC.XB"), file);
  e.Load("pic.xb");
  EXPECT_EQ(e.ctx.page->At(3, 30), SamplePage().At(3, 30));
  EXPECT_EQ(e.ctx.page->At(5, 5), kBlankCell);
  EXPECT_EQ(e.pc.vga.ReadDac(20)[0], 33);
  EXPECT_EQ(e.ctx.colours.savedPalette[20 * 3], 33);
  EXPECT_EQ(e.pc.vga.GlyphRow('A', 4), 0x5A);
  EXPECT_EQ(e.ctx.colours.workingFont['A' * 16 + 4], 0x5A);
}

// A picture a terminal editor saved in UTF-8: one cell a character, as its glyph.
TEST(LoadCommand, Utf8AnsiIsOneCellACharacter) {
  Editor e;
  const std::string file = "\x1B[1;36m\u2554\u2550\u2557 \u2192 caf\u00E9\u2582";
  WriteBytes(e.In("TERM.ANS"), ByteVector(file.begin(), file.end()));
  e.Load("TERM.ANS");
  const std::string want = "\xC9\xCD\xBB \x1A caf\x82\xDC";
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(e.ctx.page->At(int(i) + 1, 1).character, uint8_t(want[i])) << i;
  EXPECT_EQ(e.ctx.page->At(1, 1).attribute, 0x0B);
  EXPECT_EQ(e.ctx.page->At(int(want.size()) + 1, 1), kBlankCell);
}

TEST(LoadCommand, WhatAnXbinLoadLeavesOutIsShown) {
  ByteVector file = {'X', 'B', 'I', 'N', 0x1A, 1, 0, 1, 0, 16, 0x02 | 0x10};  // 512 characters
  file.resize(file.size() + 512 * 16, 0x18);
  file.push_back('k');
  file.push_back(0x1E);
  Editor e;
  WriteBytes(e.In("WIDE.XB"), file);
  e.Load("WIDE.XB");
  EXPECT_EQ(e.ctx.page->At(1, 1), (Cell{'k', 0x1E}));
  EXPECT_EQ(e.ctx.colours.workingFont['k' * 16], 0x18);
  // The line waits for a key, which the script has no more of.
  EXPECT_EQ(e.ScreenText(24, 1, 77),
            "Loaded: its 512-character font: the first 256 characters loaded - press a key");
}

ByteVector Text(std::string_view text) { return ByteVector(text.begin(), text.end()); }

// The BBS formats by their extensions, and a .ANS that holds WWIV heart codes and no escape
// sequence; a TundraDraw picture of few colours brings them.
TEST(LoadCommand, ColourCodeFormatsAndTundraDraw) {
  struct Case {
    const char* name;
    ByteVector file;
  };
  const ByteVector bright = {0x18, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4', 2, 'h', 0, 0x10, 0x20, 0x30};
  const Case cases[] = {{"PIC.PCB", Text("@CLS@@X1Eh")},
                        {"PIC.AVT", Text("\x0C\x16\x01\x1E" "h")},
                        {"pic.wwv", Text("\x0C\x03" "4h")},
                        {"PIC.ANS", Text("\x0C\x03" "4h")},
                        {"PIC.AN1", Text("\x1B[2J|14|17h")},
                        {"PIC.TND", bright}};
  for (const Case& c : cases) {
    Editor e;
    WriteBytes(e.In(c.name), c.file);
    e.Load(c.name);
    const Cell cell = e.ctx.page->At(1, 1);
    EXPECT_EQ(cell.character, 'h') << c.name;
    if (std::string(c.name) == "PIC.TND") {
      // The file's one foreground colour and black: they take the text colours nearest them.
      EXPECT_EQ(cell.attribute, 0x08) << c.name;
      EXPECT_EQ(e.pc.vga.ReadDac(56), (std::array<uint8_t, 3>{4, 8, 12}));
    } else {
      EXPECT_EQ(cell.attribute, std::string(c.name) == "pic.wwv" || std::string(c.name) == "PIC.ANS"
                                    ? 0x1F : 0x1E) << c.name;
    }
  }
}

TEST(LoadCommand, AdfInAnotherModeKeepsTheColoursButNotTheFont) {
  Palette palette = DefaultDacPalette();
  palette[3] = 1, palette[4] = 2, palette[5] = 3;
  Font font = BiosFont8x16();
  font['A' * 16 + 4] = 0x5A;
  Editor e;
  NextVideoMode(e.ctx);  // 80x50
  WriteBytes(e.In("PIC.ADF"), EncodeAdf(SamplePage(), palette, font));
  e.Load("PIC.ADF");
  EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(e.pc.vga.rows, 50);
  EXPECT_NE(e.ctx.colours.workingFont['A' * 16 + 4], 0x5A);
}

TEST(LoadCommand, ANameThatDoesNotExistOpensTheBrowser) {
  Editor e;
  e.Load("NOSUCH.ANS");
  EXPECT_EQ(e.ScreenText(15, 2, 1), "\xD5");  // the browser's screen
  EXPECT_EQ(e.ScreenText(24, 4, 2), "..");

  Editor f;
  const uint8_t before = f.pc.vga.ReadDac(1)[2];
  f.host.Char(27);
  f.Load("");
  EXPECT_TRUE(f.PageUntouched());
  EXPECT_EQ(f.ctx.state.topRow, 1);
  EXPECT_EQ(f.pc.vga.ReadDac(1)[2], before);  // the browser's colours are gone again
  EXPECT_EQ(f.pc.vga.CursorStart(), 6);
}

TEST(LoadCommand, AltLChoosesThroughTheBrowser) {
  Editor e;
  WriteBytes(e.In("PIC.BIN"), EncodeBin(SamplePage()));
  e.host.Extended(kScanAltL).WaitRetraces(2).Type("pic.bin").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(3, 30), SamplePage().At(3, 30));
  EXPECT_EQ(e.ScreenText(1, 1, 3), e.PageText(1, 1, 3));
  EXPECT_EQ(e.pc.dos.CurrentDirectory(), e.directory.path());
}

TEST(LoadCommand, AFileThatCannotBeReadLeavesThePageAndSaysSo) {
  Editor e;
  WriteBytes(e.In("PIC.BIN"), EncodeBin(SamplePage()));
  fs::permissions(e.In("PIC.BIN"), fs::perms::none);
  {
    testing::WithoutFileOverride asAUser;
    e.Load("PIC.BIN");
  }
  EXPECT_TRUE(e.PageUntouched());
  EXPECT_EQ(e.ScreenText(24, 1, 32), "Not loaded: Permission denied - ");
  EXPECT_EQ(e.pc.Tones().size(), 1u);
}

// /proc/self/mem opens as a plain file and fails at the first read, after the checks.
TEST(LoadCommand, AReadThatFailsHalfWayLeavesThePage) {
  for (const char* name : {"MEM.ANS", "MEM.BIN", "MEM.ADF", "MEM.PIP"}) {
    Editor e;
    fs::create_symlink("/proc/self/mem", e.In(name));
    e.Load(name);
    EXPECT_TRUE(e.PageUntouched()) << name;
    EXPECT_EQ(e.ScreenText(24, 1, 12), "Not loaded: ") << name;
  }
}

// A failure after some bytes, with the system's reason on the line.
TEST(LoadCommand, AReadThatFailsPartwayLeavesThePageAndSaysSo) {
  Editor e;
  WriteBytes(e.In("PIC.ADF"), EncodeAdf(SamplePage(), DefaultDacPalette(), BiosFont8x16()));
  e.pc.dos.InjectFault({DosStep::kRead, "PIC.ADF", EIO, 300});
  e.Load("pic.adf");
  EXPECT_TRUE(e.PageUntouched());
  EXPECT_EQ(e.ScreenText(24, 1, 54), "Not loaded: cannot read pic.adf: Input/output error - ");
  EXPECT_EQ(e.pc.Tones().size(), 1u);
}

TEST(LoadCommand, APipeIsRefusedAndDoesNotHang) {
  Editor e;
  ASSERT_EQ(mkfifo(e.In("PIPE.ANS").c_str(), 0600), 0);
  e.Load("PIPE.ANS");
  EXPECT_TRUE(e.PageUntouched());
  EXPECT_NE(e.ScreenText(24).find("Not loaded: not a file that holds a picture"), std::string::npos);
}

TEST(LoadCommand, ABinaryFileEndsAtTheLargestPage) {
  // Random bytes, read as ANSI: whatever they draw stays within the largest page.
  std::mt19937 random(7);
  ByteVector noise(3 * 1024 * 1024);
  for (uint8_t& byte : noise) byte = uint8_t(random() % 0x1A + (random() % 2) * 0x1B);
  Editor e;
  WriteBytes(e.In("NOISE.EXE"), noise);
  e.Load("NOISE.EXE");
  EXPECT_EQ(e.ctx.state.topRow, 1);
  const PageBuffer& noisy = *e.ctx.page;
  EXPECT_EQ(noisy.Width(), 80);
  EXPECT_LE(noisy.Rows(), kMaxPageRows);
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(noisy.At(column, noisy.MarginRow()), kBlankCell);

}

// A file larger than any picture the editor holds is refused before it is read: a 1 GB sparse
// file took seconds and more than a gigabyte of memory, 4 GB ended the editor. The largest that
// is taken still loads.
TEST(LoadCommand, AFileLargerThanAnyPictureIsRefusedAtOnce) {
  Editor e;
  {
    std::ofstream(e.In("HUGE.BIN"));
  }
  fs::resize_file(e.In("HUGE.BIN"), std::uintmax_t(1) << 30);
  e.Load("HUGE.BIN");
  EXPECT_TRUE(e.PageUntouched());
  EXPECT_EQ(e.ScreenText(24, 1, 79),
            "Not loaded: HUGE.BIN is 1 073 741 824 bytes; a picture is at most 64 MiB       ");
  Editor f;
  {
    std::ofstream(f.In("LARGEST.BIN"));
  }
  fs::resize_file(f.In("LARGEST.BIN"), kLargestPictureFile);
  f.Load("LARGEST.BIN");  // past the largest page: its first 10 000 rows, and a notice
  EXPECT_FALSE(f.PageUntouched());
  ASSERT_EQ(f.ctx.page->Rows(), kMaxPageRows);
  EXPECT_EQ(f.ctx.page->At(1, 1), (Cell{0, 0}));
  EXPECT_EQ(f.ctx.page->At(1, kMaxPageRows), (Cell{0, 0}));
  EXPECT_EQ(f.ctx.page->At(1, kMaxPageRows + 1), kBlankCell);
}

// A file dropped on the window is loaded as ALT-L loads it, by its name exactly as the system
// gave it: a \, a * or a | in it names nothing else and opens no browser.
TEST(DroppedFile, LoadsTheFileOfThatVeryName) {
  Editor e;
  const std::string name = "a\\b*|04.bin";
  WriteBytes(e.In(name), EncodeBin(SamplePage()));
  PageBuffer decoy;
  BlankPictureRows(decoy);
  WriteBytes(e.In("A\\B*|04.BIN"), EncodeBin(decoy));
  e.host.Type("x").DropFile(e.In(name).string());
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(3, 30), (Cell{0xDB, 0x4C}));
  EXPECT_EQ(e.PageText(1, 1, 3), "\"#$");
  EXPECT_EQ(e.ctx.state.topRow, 1);
  EXPECT_EQ(e.ScreenText(25, 1, 8), "<01, 01>") << "the status line, not a browser or a message";
}

TEST(DroppedFile, OneThatCannotBeLoadedLeavesThePageAndSaysWhy) {
  struct Case {
    std::string name, line;
  };
  for (const Case& c : {Case{"FOLDER", "Not loaded: not a file that holds a picture - "},
                        Case{"GONE.ANS", "Not loaded: the file is gone - "},
                        Case{"SHORT.XB", "Not loaded: "}}) {
    Editor e;
    fs::create_directory(e.In("FOLDER"));
    WriteBytes(e.In("SHORT.XB"), ByteVector{'X', 'B', 'I', 'N'});
    e.host.DropFile(e.In(c.name).string());
    e.RunLoop();
    EXPECT_TRUE(e.PageUntouched()) << c.name;
    EXPECT_EQ(e.ScreenText(24, 1, int(c.line.size())), c.line) << c.name;
    EXPECT_EQ(e.pc.Tones().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace kolbrix
