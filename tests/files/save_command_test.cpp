#include "files/save_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>

#include "formats/adf.h"
#include "formats/ansi_writer.h"
#include "formats/ascii.h"
#include "formats/bin.h"
#include "formats/bbs_formats.h"
#include "formats/exe_export.h"
#include "formats/source_export.h"
#include "formats/xbin.h"
#include "files_test_support.h"
#include "support/harness.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"
#include "without_override.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadBytes;
struct Editor : Harness {
  // The start-up leaves its page and configuration files in the test's directory: the saves
  // go one below.
  fs::path work;

  Editor() {
    Start();
    work = testing::EnterWorkDirectory(*this);
    ctx.config.useSauceInformation = 2;  // most tests compare the writers' bytes alone
    for (int column = 1; column <= 30; ++column)
      ctx.page->At(column, 3) = Cell{uint8_t('A' + column % 26), uint8_t(column)};
    ctx.page->At(80, 5) = Cell{'\'', 0x1F};
    ctx.page->At(10, 12) = Cell{0xDB, 0x4E};
  }
  fs::path In(const std::string& name) const { return work / name; }
  void Save() { Run(SaveCommand); }
  // The save as the editing loop runs it for ALT-S.
  void SaveFromTheLoop() {
    RunLoop();
  }
};

TEST(SaveCommand, EveryFormatThroughTheMenuWritesWhatTheFormatsLibraryWrites) {
  struct Case {
    char key;
    const char* file;
    bool identifier;
  };
  const Case cases[] = {{'a', "PIC.ANS", false}, {'i', "PIC.ASC", false}, {'b', "PIC.BIN", false},
                        {'d', "PIC.ADF", false}, {'c', "PIC.CPP", true},  {'p', "PIC.PAS", true},
                        {'m', "PIC.ASM", true},  {'x', "PIC.EXE", false}, {'n', "PIC.XB", false},
                        {'r', "PIC.AN1", false}, {'o', "PIC.PCB", false}, {'w', "PIC.WWV", false},
                        {'v', "PIC.AVT", false}};
  for (const Case& c : cases) {
    Editor e;
    e.ctx.config.ansiSavingMethod = 2;
    e.ctx.config.save80thColumnInAscii = 1;
    // The ADF file takes the colours and glyphs on the screen.
    e.pc.vga.WriteDac(1, 10, 20, 30);
    const uint8_t glyph[16] = {0xFF, 0x81, 0x81, 0xFF};
    WriteGlyph(e.ctx, 'A', glyph);
    Palette palette;
    ReadPalette(e.ctx, palette);
    Font font;
    CaptureFont(e.ctx, font);

    e.host.Extended(kScanAltS).Char(uint8_t(c.key));
    if (c.key == 'x') e.host.Char(13);  // the DOS write, as Enter chooses
    e.host.Type("PIC").Char(13);
    if (c.identifier) e.host.Type("PIC").Char(13);
    if (c.key == 'w') e.host.Char(' ');  // takes away what the save says of WWIV's colours
    e.SaveFromTheLoop();
    const PageBuffer& page = *e.ctx.page;
    ByteVector expected;
    switch (c.key) {
      case 'a': expected = EncodeAnsi(page, 2); break;
      case 'i': expected = EncodeAscii(page, true); break;
      case 'b': expected = EncodeBin(page); break;
      case 'd': expected = EncodeAdf(page, palette, font); break;
      case 'c': expected = EncodeC(page, "PIC"); break;
      case 'p': expected = EncodePascal(page, "PIC"); break;
      case 'm': expected = EncodeAsm(page, "PIC"); break;
      case 'n': EXPECT_TRUE(EncodeXbin(page, palette, font, expected).ok()); break;
      case 'r': expected = EncodeBbs(BbsFormat::Renegade, page, 2).bytes; break;
      case 'o': expected = EncodeBbs(BbsFormat::Pcb, page, 2).bytes; break;
      case 'w': expected = EncodeBbs(BbsFormat::Wwiv, page, 2).bytes; break;
      case 'v': expected = EncodeBbs(BbsFormat::Avatar, page, 2).bytes; break;
      default: expected = *EncodeExe(EncodeAnsi(page, 2));
    }
    ASSERT_TRUE(fs::exists(e.In(c.file))) << c.file;
    EXPECT_EQ(ReadBytes(e.In(c.file)), expected) << c.file;
    EXPECT_EQ(std::distance(fs::directory_iterator(e.work), {}), 1) << c.file;
    if (c.key != 'c' && c.key != 'p' && c.key != 'm') {
      EXPECT_EQ(e.ctx.savedFileSize, expected.size()) << c.file;
    }
    // The loop put the user's colours and font back.
    EXPECT_EQ(e.pc.vga.ReadDac(1), (std::array<uint8_t, 3>{10, 20, 30})) << c.file;
    EXPECT_EQ(e.pc.vga.GlyphRow('A', 1), 0x81) << c.file;
  }
}

TEST(SaveCommand, TheMenuAndPrompts) {
  Editor e;
  e.host.Extended(kScanAltS);
  e.SaveFromTheLoop();
  EXPECT_EQ(e.ScreenText(23),
            "Select a saving Format :     [N]XBin [R]Renegade [O]PCBoard [W]WWIV [V]Avatar   ");
  EXPECT_EQ(e.ScreenText(24, 1, 79),
            "[A]Ansi   [I]Ascii   [B]Binary   [D]Artworx   [C]C++  [P]Pascal  [M]ASM  [X]EXE");
  Editor f;
  f.host.Extended(kScanAltS).Char('b').Type("my");
  f.SaveFromTheLoop();
  EXPECT_EQ(f.ScreenText(23, 1, 36), "Enter Filename to Save as [.BIN]: my");  // as typed
}

TEST(SaveCommand, NamesWithAndWithoutExtension) {
  struct Case {
    const char* typed;
    const char* file;
  };
  // Names keep the case they are typed in; an extension added to a name in small letters is in
  // small letters too.
  // A dot in a folder's name is no extension.
  for (const Case& c : {Case{"PIC", "PIC.ANS"}, Case{"pic", "pic.ans"}, Case{"Pic", "Pic.ANS"},
                        Case{"pic.txt", "pic.txt"}, Case{"PIC.", "PIC."},
                        Case{"a.b\\pic", "a.b/pic.ans"}}) {
    Editor e;
    fs::create_directory(e.In("a.b"));
    e.host.Type("a").Type(c.typed).Char(13);
    e.Save();
    EXPECT_TRUE(fs::exists(e.In(c.file))) << c.typed;
    EXPECT_EQ(ReadBytes(e.In(c.file)), EncodeAnsi(*e.ctx.page, 1)) << c.typed;
  }
}

TEST(SaveCommand, EscapeOrEnterAtTheMenuOrTheNameCancelsAndTheViewStays) {
  const std::vector<std::vector<KeyPair>> scripts = {
      {{27, 0}}, {{13, 0}}, {{'a', 0}, {27, 0}}, {{'a', 0}, {13, 0}}};
  for (const auto& keys : scripts) {
    Editor e;
    e.ctx.state.topRow = 50, e.ctx.state.cursorRow = 7, e.ctx.state.cursorColumn = 33;
    for (KeyPair key : keys) e.host.Press(key);
    e.Save();
    EXPECT_TRUE(fs::is_empty(e.work));
    EXPECT_EQ(e.ctx.state.topRow, 50);
    EXPECT_EQ(e.ctx.state.cursorRow, 7);
    EXPECT_EQ(e.ctx.state.cursorColumn, 33);
    EXPECT_EQ(e.ScreenText(23, 1, 10), e.PageText(72, 1, 10));  // the window is back
    EXPECT_EQ(e.pc.vga.CursorStart(), 6);
  }
}

TEST(SaveCommand, ACompletedSaveTakesCursorAndViewHome) {
  Editor e;
  e.ctx.state.topRow = 50, e.ctx.state.cursorRow = 7, e.ctx.state.cursorColumn = 33;
  e.host.Type("b").Type("PIC").Char(13);
  e.Save();
  EXPECT_TRUE(fs::exists(e.In("PIC.BIN")));
  EXPECT_EQ(e.ctx.state.topRow, 1);
  EXPECT_EQ(e.ctx.state.cursorRow, 1);
  EXPECT_EQ(e.ctx.state.cursorColumn, 1);
  EXPECT_EQ(e.ScreenText(3, 1, 5), e.PageText(3, 1, 5));
}

TEST(SaveCommand, OverwriteIsAskedAfterABeepAndNoWritesNothing) {
  Editor e;
  e.ctx.config.systemBeeps = 0;  // the beep comes all the same
  std::ofstream(e.In("PIC.ANS")) << "old";
  e.host.Type("a").Type("PIC").Char(13);
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 40), "File already Exists. Overwrite?  Yes  No");
  ASSERT_EQ(e.pc.Tones().size(), 1u);
  EXPECT_EQ(e.pc.Tones()[0].frequency, 1000);

  Editor f;
  std::ofstream(f.In("PIC.ANS")) << "old";
  f.ctx.state.topRow = 9;
  f.host.Type("a").Type("PIC").Char(13).Char('n');
  f.Save();
  EXPECT_EQ(ReadBytes(f.In("PIC.ANS")), (ByteVector{'o', 'l', 'd'}));
  EXPECT_EQ(f.ctx.state.topRow, 9);

  Editor g;
  std::ofstream(g.In("PIC.ANS")) << "old";
  g.host.Type("a").Type("PIC").Char(13).Char('y');
  g.Save();
  EXPECT_EQ(ReadBytes(g.In("PIC.ANS")), EncodeAnsi(*g.ctx.page, 1));
}

TEST(SaveCommand, WithoutConfirmationTheFileIsReplacedAfterTheBeep) {
  Editor e;
  e.ctx.config.confirmOnOverwrite = 0;
  std::ofstream(e.In("PIC.BIN")) << "old";
  e.host.Type("b").Type("PIC").Char(13);
  e.Save();
  EXPECT_EQ(ReadBytes(e.In("PIC.BIN")), EncodeBin(*e.ctx.page));
  EXPECT_EQ(e.pc.Tones().size(), 1u);
}

TEST(SaveCommand, AFileUnderAnotherCaseIsTheSameFile) {
  Editor e;
  std::ofstream(e.In("pic.ans")) << "old";
  e.host.Type("a").Type("PIC").Char(13).Char('y');
  e.Save();
  EXPECT_EQ(ReadBytes(e.In("pic.ans")), EncodeAnsi(*e.ctx.page, 1));
  EXPECT_FALSE(fs::exists(e.In("PIC.ANS")));
  EXPECT_EQ(e.pc.Tones().size(), 1u);
}

TEST(SaveCommand, AShortIdentifierWritesNothing) {
  Editor e;
  e.ctx.state.topRow = 9;
  e.host.Type("c").Type("PIC").Char(13).Type("p").Char(13);
  e.Save();
  EXPECT_TRUE(fs::is_empty(e.work));
  EXPECT_EQ(e.ctx.state.topRow, 1);  // finished as after a save
}

TEST(SaveCommand, AFailedWriteShowsALineBeepsAndKeepsTheOldFile) {
  Editor e;
  fs::create_directory(e.In("RO"));
  std::ofstream(e.In("RO") / "PIC.ANS") << "old";
  fs::permissions(e.In("RO"), fs::perms::owner_read | fs::perms::owner_exec);
  e.ctx.config.confirmOnOverwrite = 0;
  e.ctx.state.topRow = 9;
  {
    testing::WithoutFileOverride asAUser;
    e.host.Type("a").Type("RO\\PIC").Char(13);
    e.Save();  // stops at the key the line waits for
  }
  EXPECT_EQ(e.ScreenText(23, 1, 62),
            "Not saved: cannot write RO\\PIC.ANS: Permission denied - press ");
  EXPECT_EQ(e.ScreenAttribute(1, 23), 0x0C);
  EXPECT_EQ(e.pc.Tones().size(), 2u);  // the overwrite beep, then this one
  EXPECT_EQ(ReadBytes(e.In("RO") / "PIC.ANS"), (ByteVector{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(e.In("RO")), {}), 1);
  fs::permissions(e.In("RO"), fs::perms::owner_all);

  // A key, and the editor goes on with the view where it was.
  Editor f;
  f.ctx.state.topRow = 9;
  f.host.Extended(kScanAltS).Type("a").Type("NODIR\\PIC").Char(13).Char(' ').WaitRetraces(5).Type("x");
  f.RunLoop();
  EXPECT_EQ(f.ctx.state.topRow, 9);
  EXPECT_EQ(f.ctx.page->At(1, 9).character, 'x');
}

// A pipe or a device of the name asked for: after "Overwrite? Yes" the save is refused with the
// reason, and the node stays what it is (a file renamed over it would take its place).
TEST(SaveCommand, APipeOrADeviceIsRefusedNeverReplaced) {
  Editor e;
  ASSERT_EQ(::mkfifo(e.In("PIPE.ANS").c_str(), 0600), 0);
  e.host.Type("a").Type("pipe").Char(13).Type("y");
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 60),
            "Not saved: cannot write pipe.ans: it is not a file (a pipe, ");
  EXPECT_TRUE(fs::is_fifo(e.In("PIPE.ANS")));
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  Editor f;
  ASSERT_EQ(::mknod(f.In("NULL.ANS").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  f.host.Type("a").Type("null").Char(13).Type("y");
  f.Save();
  EXPECT_EQ(f.ScreenText(23, 1, 44), "Not saved: cannot write null.ans: it is not ");
  EXPECT_TRUE(fs::is_character_file(f.In("NULL.ANS")));
}

// A picture saved in place of the lock would let a second editor take the folder.
TEST(SaveCommand, TheEditorsOwnFilesAreNotSavedOver) {
  Editor e;
  const std::vector<uint8_t> lock = ReadBytes(e.In("KOLBRIX.LCK"));
  e.host.Type("a").Type("kolbrix.lck").Char(13);
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 47), "Not saved: kolbrix.lck is the editor's own file");
  EXPECT_EQ(ReadBytes(e.In("KOLBRIX.LCK")), lock);
}

// Another name of the picture (a hard link) goes on sharing it after the save.
TEST(SaveCommand, AHardLinkedPictureKeepsItsLink) {
  Editor e;
  std::ofstream(e.In("PIC.ANS")) << "old";
  fs::create_hard_link(e.In("PIC.ANS"), e.In("ALSO.ANS"));
  e.ctx.config.confirmOnOverwrite = 0;
  e.ctx.config.useSauceInformation = 2;
  e.ctx.page->At(1, 1) = Cell{'N', 0x07};
  e.host.Type("a").Type("pic").Char(13);
  e.Save();
  EXPECT_EQ(ReadBytes(e.In("ALSO.ANS")), ReadBytes(e.In("PIC.ANS")));
  EXPECT_EQ(fs::hard_link_count(e.In("PIC.ANS")), 2u);
  EXPECT_NE(ReadBytes(e.In("PIC.ANS")), (ByteVector{'o', 'l', 'd'}));
}

// Mode 444 as a user who owns the directory: the rename of a replacement would be allowed, the
// file's own permission refuses it (the override is lowered, so this holds as root too).
TEST(SaveCommand, AFileTheUserMayNotWriteIsRefusedAfterTheQuestion) {
  Editor e;
  std::ofstream(e.In("LOCKED.ANS")) << "old";
  fs::permissions(e.In("LOCKED.ANS"), fs::perms(0444));
  e.ctx.config.confirmOnOverwrite = 1;
  {
    testing::WithoutFileOverride asAUser;
    e.host.Type("a").Type("LOCKED").Char(13).Char('y');
    e.Save();
  }
  EXPECT_EQ(e.ScreenText(23, 1, 52), "Not saved: cannot write LOCKED.ANS: Permission denie");
  EXPECT_EQ(ReadBytes(e.In("LOCKED.ANS")), (ByteVector{'o', 'l', 'd'}));
  fs::permissions(e.In("LOCKED.ANS"), fs::perms(0644));
}

// Root could write it all the same; the permission bits say the file is not to be written, as
// kolconv judges them, so the save refuses for root too (the tests run as whoever runs them).
TEST(SaveCommand, AWriteProtectedFileIsRefusedByItsPermissionBitsEvenToRoot) {
  Editor e;
  std::ofstream(e.In("LOCKED.ANS")) << "old";
  fs::permissions(e.In("LOCKED.ANS"), fs::perms(0444));
  e.ctx.config.confirmOnOverwrite = 1;
  e.host.Type("a").Type("LOCKED").Char(13).Char('y');
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 52), "Not saved: cannot write LOCKED.ANS: Permission denie");
  EXPECT_EQ(ReadBytes(e.In("LOCKED.ANS")), (ByteVector{'o', 'l', 'd'}));
  fs::permissions(e.In("LOCKED.ANS"), fs::perms(0644));
}

TEST(SaveCommand, AFullDiskIsReportedAndTheOldFileStays) {
  Editor e;
  std::ofstream(e.In("PIC.BIN")) << "old";
  e.ctx.config.confirmOnOverwrite = 0;
  e.pc.dos.FillDisk();
  e.host.Type("b").Type("PIC").Char(13);
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 63),
            "Not saved: cannot write PIC.BIN: No space left on device - pres");
  EXPECT_EQ(ReadBytes(e.In("PIC.BIN")), (ByteVector{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(e.work), {}), 1);
}

// The directories on the way are found whatever their case, as the file itself is.
TEST(SaveCommand, ANewFileGoesIntoADirectoryNamedInAnotherCase) {
  Editor e;
  fs::create_directories(e.In("sub") / "Deeper");
  e.host.Type("a").Type("SUB\\DEEPER\\PIC").Char(13);
  e.Save();
  EXPECT_EQ(ReadBytes(e.In("sub") / "Deeper" / "PIC.ANS"), EncodeAnsi(*e.ctx.page, 1));
  EXPECT_EQ(e.pc.Tones().size(), 0u);
}

// A full path typed as the name is both the path in the system's message and the name shown
// for it: the line must still come, and go with a key.
TEST(SaveCommand, AFailedWriteToATypedFullPathShowsItsLine) {
  Editor e;
  e.host.Type("a").Type("/nodir-kolbrix/PIC").Char(13).Char(' ');
  e.Save();
  EXPECT_EQ(e.pc.Tones().size(), 1u);
  EXPECT_EQ(e.ScreenText(23), std::string(80, ' '));  // the key took the line away
  e.host.Type("a").Type("/nodir-kolbrix/PIC").Char(13);
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 52), "Not saved: cannot write /nodir-kolbrix/PIC.ANS: No s");
}

TEST(SaveCommand, AnExeTooBigForTheViewerIsRefusedWithAClearLine) {
  Editor e;
  for (int row = 1; row <= 400; ++row)
    for (int column = 1; column <= 80; ++column)
      e.ctx.page->At(column, row) = Cell{'x', uint8_t(column * 7 + row)};
  std::ofstream(e.In("PIC.EXE")) << "old";
  e.host.Type("x").Type("d").Type("PIC").Char(13).Char('y');
  e.Save();
  EXPECT_NE(e.ScreenText(23).find("Not saved: its ANSI data is "), std::string::npos);
  EXPECT_NE(e.ScreenText(23).find("bytes, over the 65007 a DOS program holds"), std::string::npos);
  EXPECT_EQ(ReadBytes(e.In("PIC.EXE")), (ByteVector{'o', 'l', 'd'}));
}

// What a format cannot keep is said once the file is written, and a key takes it away.
TEST(SaveCommand, ColoursAFormatCannotShowAreSaid) {
  Editor e;
  e.host.Type("w").Type("PIC").Char(13);
  e.Save();
  EXPECT_EQ(e.ScreenText(23, 1, 56), "Saved: 23 cells take the nearest of WWIV's ten colours -");
  EXPECT_TRUE(fs::exists(e.In("PIC.WWV")));
  Editor f;
  f.ctx.page->cells.fill(kBlankCell);
  f.ctx.page->At(1, 1) = Cell{'a', 0x0E};
  f.host.Type("w").Type("PIC").Char(13);
  f.Save();
  EXPECT_EQ(f.ScreenText(23), std::string(80, ' '));  // nothing lost, nothing said
}

// "menu → next ← back": raw, the arrows are an end of file and an escape to other programs
// (and the escape to this one); as look-alikes the row reads back whole.
TEST(SaveCommand, ControlGlyphsAreAskedAboutAndCounted) {
  const std::string row = "menu \x1A next \x1B back";
  auto page = [&](Editor& e) {
    e.ctx.page->cells.fill(kBlankCell);
    for (std::size_t i = 0; i < row.size(); ++i)
      e.ctx.page->At(int(i) + 1, 1) = Cell{uint8_t(row[i]), 0x07};
    e.ctx.page->At(1, 2) = Cell{'x', 0x07};
  };
  Editor asked;
  page(asked);
  asked.host.Type("a").Type("pic").Char(13);
  asked.Save();  // the keys end at the question
  EXPECT_EQ(asked.ScreenText(23, 1, 48), "Control glyphs in 2 cells: write look-alikes?  Y");

  Editor safe;
  page(safe);
  safe.host.Type("a").Type("pic").Char(13).Type("y");
  safe.Save();
  const ByteVector file = ReadBytes(safe.In("pic.ans"));
  const std::string text(file.begin(), file.end());
  EXPECT_NE(text.find("menu \x10 next \x11 back"), std::string::npos) << text;

  Editor raw;
  page(raw);
  raw.host.Type("a").Type("pic").Char(13).Type("n");
  raw.Save();  // stops at the key the line waits for
  EXPECT_EQ(raw.ScreenText(23, 1, 61),
            "Saved: 2 cells hold control glyphs, which other programs obey");
  const ByteVector rawFile = ReadBytes(raw.In("pic.ans"));
  EXPECT_NE(std::string(rawFile.begin(), rawFile.end()).find(row), std::string::npos);
}

TEST(SaveCommand, TheExeAsksHowTheProgramTypes) {
  Editor e;
  e.host.Type("x");
  e.Save();  // the keys end at the question
  EXPECT_EQ(e.ScreenText(23, 1, 36), "Select how the program types :      ");
  EXPECT_EQ(e.ScreenText(24, 1, 69),
            "[D]DOS write, any DOS console (Enter)   [F]Fast INT 29h, for ANSI.SYS");

  struct Case {
    const char* keys;
    ExeStub stub;
  };
  for (const Case& c : {Case{"f", ExeStub::kFast}, Case{"D", ExeStub::kDosWrite},
                        Case{"\r", ExeStub::kDosWrite}}) {
    Editor f;
    f.ctx.config.ansiSavingMethod = 1;
    f.host.Type("x").Type("?").Type(c.keys).Type("PIC").Char(13);  // "?" is not an answer
    f.Save();
    EXPECT_EQ(ReadBytes(f.In("PIC.EXE")), EncodeExePage(*f.ctx.page, 1, c.stub).bytes) << c.keys;
  }
  Editor g;
  g.host.Type("x").Char(27).Type("PIC").Char(13);
  g.Save();
  EXPECT_EQ(std::distance(fs::directory_iterator(g.work), {}), 0);
}

// "Aborted" is a file name like any other, in the save's name field and in the browser.
TEST(SaveCommand, AFileNamedAbortedIsSavedAndLoadedBack) {
  Editor e;
  const Cell saved = e.ctx.page->At(10, 12);
  e.host.Extended(kScanAltS).Type("b").Type("Aborted").Char(13);
  e.SaveFromTheLoop();
  ASSERT_TRUE(fs::exists(e.In("Aborted.BIN")));  // as typed
  EXPECT_EQ(ReadBytes(e.In("Aborted.BIN")), EncodeBin(*e.ctx.page));

  e.ctx.page->At(10, 12) = Cell{'x', 0x07};
  e.host.Extended(kScanAltL).WaitRetraces(2).Type("Aborted.bin").Char(13);
  e.RunLoop();
  EXPECT_EQ(e.ctx.page->At(10, 12), saved);
}

}  // namespace
}  // namespace kolbrix
