// The kolconv program as a user runs it.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <random>
#include <regex>

#include "kolconv/kolconv_fixture.h"
#include "page/page_buffer.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/bin.h"
#include "formats/sauce.h"
#include "formats/source_export.h"
#include "formats/xbin.h"

namespace kolbrix {
namespace {

using testing::Kolconv;
using testing::ReadText;
using testing::Spit;
namespace fs = std::filesystem;

// A small ANSI picture with a colour change.
const std::string kPicture = "\x1B[2J\x1B[1;33mHi\x1B[0;37;44m there\r\n";

TEST_F(Kolconv, Help) {
  Outcome o = Run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("Usage: kolconv", 0), 0u);
  Outcome bad = Run("--to jpg x.ans");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown output format 'jpg'"), std::string::npos);
}

// Every switch the help names is in the manual page and the README too.
TEST_F(Kolconv, HelpManualPageAndReadmeNameTheSameSwitches) {
  const std::string help = Run("--help").out;
  const std::string manual = ReadText(fs::path(KOLBRIX_SOURCE_DIR) / "doc/kolconv.1");
  const std::string readme = ReadText(fs::path(KOLBRIX_SOURCE_DIR) / "src/kolconv/README.md");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  const std::regex option("--[a-z0-9][a-z0-9-]*");
  int named = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator();
       ++it, ++named) {
    const std::string name = it->str();
    std::string roff;  // groff spells every hyphen \-
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(roff), std::string::npos) << name;
    EXPECT_NE(readme.find("`" + name), std::string::npos) << name;
  }
  EXPECT_GT(named, 25);
}

TEST_F(Kolconv, ConvertsOneFileAsTheLibraryDoes) {
  Spit(dir_ / "pic.ans", kPicture);
  Outcome o = Run("pic.ans -o pic.bin");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");  // one picture: no summary
  Picture page;
  const std::string ansi = kPicture;
  DecodeAnsi(ByteSpan(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()), page);
  ByteVector bin = EncodeBin(page);
  EXPECT_EQ(ReadText(dir_ / "pic.bin"), std::string(bin.begin(), bin.end()));

  // and back, with the home header
  ASSERT_EQ(Run("--ansi-header home pic.bin -o back.ans").status, 0);
  ByteVector home = EncodeAnsi(page, 2);
  EXPECT_EQ(ReadText(dir_ / "back.ans"), std::string(home.begin(), home.end()));
}

TEST_F(Kolconv, Utf8ToStandardOutput) {
  Spit(dir_ / "pic.ans", "\x1B[2J\x1B[1;33m\xDB\x01");
  Outcome o = Run("--to utf8 pic.ans");
  ASSERT_EQ(o.status, 0) << o.err;
  // Yellow (register 62: 63, 63, 21) on black; a full block and the smiling face.
  EXPECT_EQ(o.out.rfind("\x1B[38;2;255;255;85;48;2;0;0;0m\u2588\u263A\x1B[38;2;170;170;170;48;2;0;0;0m", 0),
            0u);
  EXPECT_EQ(o.out.substr(o.out.size() - 5), "\x1B[0m\n");
}

TEST_F(Kolconv, Utf8WithBlinkShowsBitSevenAsTheTerminalsBlink) {
  // Bright white on bright blue (attribute 0x9F), then light grey on black.
  Spit(dir_ / "pic.ans", "\x1B[2J\x1B[1;5;37;44mA\x1B[0mB");
  Outcome bright = Run("--to utf8 pic.ans");
  Outcome blink = Run("--to utf8 --blink pic.ans");
  ASSERT_EQ(blink.status, 0) << blink.err;
  EXPECT_NE(bright.out.find("\x1B[38;2;255;255;255;48;2;85;85;255mA"), std::string::npos);
  EXPECT_NE(blink.out.find("\x1B[38;2;255;255;255;48;2;0;0;170;5mA"), std::string::npos);
  EXPECT_NE(blink.out.find("\x1B[38;2;170;170;170;48;2;0;0;0;25mB"), std::string::npos);
}

TEST_F(Kolconv, ManyInputsOneBad) {
  for (int i = 0; i < 20; ++i) Spit(dir_ / ("p" + std::to_string(i) + ".ans"), kPicture);
  fs::create_directory(dir_ / "folder.ans");
  Outcome o = Run("-d out --to png p*.ans missing.bin folder.ans");
  EXPECT_EQ(o.status, 1);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(fs::exists(dir_ / "out" / ("p" + std::to_string(i) + ".png")));
  EXPECT_NE(o.err.find("kolconv: cannot open missing.bin: No such file or directory\n"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("folder.ans: Is a directory"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 3) << o.err;  // two failures and the summary
  EXPECT_NE(o.err.find("20 of 22 pictures converted, 2 failed"), std::string::npos) << o.err;
}

TEST_F(Kolconv, OneCoreAndAllCoresGiveTheSameFiles) {
  std::mt19937 random(5);
  for (int i = 0; i < 30; ++i) {
    std::string ansi = "\x1B[2J";
    for (int n = 0; n < 2000; ++n) {
      ansi += "\x1B[" + std::to_string(30 + random() % 8) + ";" + std::to_string(40 + random() % 8) + "m";
      ansi += char(0x20 + random() % 200);
    }
    Spit(dir_ / ("r" + std::to_string(i) + ".ans"), ansi);
  }
  ASSERT_EQ(Run("-j 1 -d one --to png --dots 9 r*.ans").status, 0);
  Outcome all = Run("-d all --to png --dots 9 r*.ans");
  ASSERT_EQ(all.status, 0);
  EXPECT_NE(all.err.find("30 pictures converted"), std::string::npos) << all.err;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "r" + std::to_string(i) + ".png";
    EXPECT_EQ(ReadText(dir_ / "one" / name), ReadText(dir_ / "all" / name)) << name;
  }
}

TEST_F(Kolconv, SauceRecordAndInfo) {
  Spit(dir_ / "pic.ans", kPicture);
  ASSERT_EQ(Run("pic.ans -o pic.bin --sauce-title 'My Title' --sauce-author Me --sauce-group Us").status, 0);
  std::string bin = ReadText(dir_ / "pic.bin");
  ByteSpan bytes(reinterpret_cast<const uint8_t*>(bin.data()), bin.size());
  auto sauce = FindSauce(bytes);
  ASSERT_TRUE(sauce);
  EXPECT_EQ(sauce->record.title, "My Title");
  EXPECT_EQ(sauce->record.author, "Me");
  EXPECT_EQ(sauce->record.group, "Us");
  EXPECT_EQ(sauce->record.fileSize, 160u);
  EXPECT_EQ(sauce->record.dataType, 5);  // BinaryText, 80 columns
  EXPECT_EQ(sauce->record.fileType, 40);
  EXPECT_EQ(bin.size(), 160u + 129);

  Outcome info = Run("--info pic.bin");
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("pic.bin: BIN, 289 bytes, 80 columns, last used row 1\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("SAUCE title \"My Title\", author \"Me\", group \"Us\""), std::string::npos)
      << info.out;
}

TEST_F(Kolconv, XbinOfAnyWidthInAndOut) {
  Picture wide(120);
  for (int column = 1; column <= 120; ++column) wide.At(column, 2) = Cell{uint8_t(column), 0x1E};
  Palette palette{};
  palette[3] = 50;
  Font font{};
  font[7] = 0x3C;
  ByteVector xbin;
  ASSERT_TRUE(EncodeXbin(wide, palette, font, xbin).ok());
  Spit(dir_ / "wide.xb", std::string(xbin.begin(), xbin.end()));

  // Through kolconv and back: the same file, its palette and font carried along.
  ASSERT_EQ(Run("wide.xb -o copy.xb").status, 0);
  EXPECT_EQ(ReadText(dir_ / "copy.xb"), ReadText(dir_ / "wide.xb"));
  // A BIN of 120 columns says so in its SAUCE record, its only place for a width.
  ASSERT_EQ(Run("wide.xb --to bin -o wide.bin").status, 0);
  const std::string bin = ReadText(dir_ / "wide.bin");
  ASSERT_EQ(bin.size(), 120u * 2 * 2 + 129);
  EXPECT_EQ(bin.substr(240, 4), "\x01\x1E\x02\x1E");
  const auto record = FindSauce(ByteVector(bin.begin(), bin.end()));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->record.dataType, 5);
  EXPECT_EQ(record->record.fileType, 60);

  // What a load leaves out is told; what is no XBin fails, named.
  std::string big("XBIN\x1A\x01\x00\x01\x00\x10\x12", 11);
  big += std::string(512 * 16, '\0') + "k\x07";
  Spit(dir_ / "big.xb", big);
  Outcome note = Run("big.xb -o big.adf");
  EXPECT_EQ(note.status, 0);
  EXPECT_NE(note.err.find("kolconv: big.xb: the second half of its 512-character font is left out "
                          "(adf output holds 256 glyphs)"),
            std::string::npos) << note.err;
  EXPECT_EQ(Run("big.xb -o big2.xb").err, "");  // XBin holds both halves
  Spit(dir_ / "bad.xb", "XBOX");
  Outcome bad = Run("bad.xb -o bad.bin");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("kolconv: bad.xb: not an XBin file"), std::string::npos) << bad.err;
}

TEST_F(Kolconv, SourceExportsAndTheirIdentifier) {
  Spit(dir_ / "my-pic.ans", kPicture);
  ASSERT_EQ(Run("my-pic.ans -o a.cpp").status, 0);
  EXPECT_NE(ReadText(dir_ / "a.cpp").find("#define MY_PIC_WIDTH 80\r\n"), std::string::npos);
  ASSERT_EQ(Run("--name logo my-pic.ans -o a.pas").status, 0);
  EXPECT_NE(ReadText(dir_ / "a.pas").find("  LOGO_LEGTH = 64000;\r\n"), std::string::npos);
}

// A BBS format that cannot keep every colour writes the file and says so, naming the input.
TEST_F(Kolconv, BbsFormatsAndWhatTheyCannotKeep) {
  Spit(dir_ / "pic.ans", kPicture);
  Outcome pcb = Run("pic.ans -o pic.pcb");
  ASSERT_EQ(pcb.status, 0) << pcb.err;
  EXPECT_EQ(ReadText(dir_ / "pic.pcb"), "@CLS@@X0EHi@X17 there\r\n");
  EXPECT_EQ(pcb.err, "");
  Outcome wwiv = Run("-q pic.ans --to wwv -o pic.wwv");
  ASSERT_EQ(wwiv.status, 0) << wwiv.err;
  EXPECT_TRUE(fs::exists(dir_ / "pic.wwv"));
  EXPECT_EQ(wwiv.err, "kolconv: pic.ans: 5 cells take the nearest of WWIV's ten colours\n");
}

TEST_F(Kolconv, ClashingOutputsAndTooLongExe) {
  Spit(dir_ / "a.ans", kPicture);
  Spit(dir_ / "a.bin", std::string(160, 'x'));
  Outcome clash = Run("-q -d out --to adf a.ans a.bin");
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.err.find("a.bin: its output out/a.adf is already the output of a.ans"), std::string::npos)
      << clash.err;

  std::string busy;
  for (int i = 0; i < 32000; ++i) busy += char(0x41 + i % 20), busy += char(i % 251);
  Spit(dir_ / "busy.bin", busy);
  Outcome exe = Run("busy.bin -o busy.exe");
  EXPECT_EQ(exe.status, 1);
  EXPECT_NE(exe.err.find("busy.bin: its ANSI data is"), std::string::npos) << exe.err;
  EXPECT_NE(exe.err.find("over the 65007 a DOS program holds"), std::string::npos) << exe.err;
  EXPECT_FALSE(fs::exists(dir_ / "busy.exe"));
}

// Every byte on standard error or output that a terminal would take as a control.
bool HasRawControl(const std::string& text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\n') || c == 0x7F || c == 0x9B) return true;
  return false;
}

TEST_F(Kolconv, ControlBytesFromFilesAndNamesReachNoTerminal) {
  SauceBytes record = BuildSauceRecord("T\x1B]0;owned\x07", "\x9B" "2J", "g\x7F", "20260101", 0);
  Spit(dir_ / "pic.ans", std::string(record.begin(), record.end()));
  Outcome info = Run("--info pic.ans");
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_FALSE(HasRawControl(info.out)) << info.out;
  // The title's controls escaped, CP437's cent sign (0x9B) as its glyph.
  EXPECT_NE(info.out.find("title \"T\\x1B]0;owned\\x07\", author \"\xC2\xA2" "2J\", group \"g\\x7F\""),
            std::string::npos) << info.out;

  Outcome missing = Run("'no\x1B[31mne.ans' -o x.bin");
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(HasRawControl(missing.err)) << missing.err;
  EXPECT_NE(missing.err.find("no\\x1B[31mne.ans"), std::string::npos) << missing.err;
}

TEST_F(Kolconv, FifoWithoutWriterAndDevicesFailAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.ans").c_str(), 0600), 0);
  // timeout's status 124 tells a hang from a refusal.
  Outcome fifo = Run("pipe.ans -o x.bin", "timeout 20");
  EXPECT_EQ(fifo.status, 1) << fifo.err;
  EXPECT_NE(fifo.err.find("pipe.ans: nothing was written to the pipe"), std::string::npos) << fifo.err;
  Outcome zero = Run("/dev/zero -o x.bin", "timeout 20");
  EXPECT_EQ(zero.status, 1) << zero.err;
  EXPECT_NE(zero.err.find("/dev/zero: it is a device, not a file"), std::string::npos) << zero.err;
  EXPECT_FALSE(fs::exists(dir_ / "x.bin"));
  // A pipe with data still reads, as the same bytes in a file do.
  Spit(dir_ / "pic.ans", kPicture);
  ASSERT_EQ(Run("pic.ans -o file.bin").status, 0);
  Outcome piped = Run("/dev/stdin -o pipe.bin", "cat pic.ans |");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(ReadText(dir_ / "pipe.bin"), ReadText(dir_ / "file.bin"));
}

TEST_F(Kolconv, WriteProtectedOutputOfOnesOwnNeedsForce) {
  Spit(dir_ / "pic.ans", kPicture);
  Spit(dir_ / "ro.bin", "old");
  fs::permissions(dir_ / "ro.bin", fs::perms(0444));
  // The permission bits decide, so this holds for root too.
  Outcome refused = Run("pic.ans -o ro.bin");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("pic.ans: ro.bin is write-protected (--force replaces it)"),
            std::string::npos) << refused.err;
  EXPECT_EQ(ReadText(dir_ / "ro.bin"), "old");
  Outcome forced = Run("--force pic.ans -o ro.bin");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(ReadText(dir_ / "ro.bin").size(), 160u);
  EXPECT_EQ(fs::status(dir_ / "ro.bin").permissions(), fs::perms(0444));
}

// Root's --force is for root's own files: another user's write-protected file stays theirs.
TEST_F(Kolconv, ForceAsRootReplacesOnlyRootsOwnFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  Spit(dir_ / "pic.ans", kPicture);
  Spit(dir_ / "THEIRS.ANS", "old");
  ASSERT_EQ(::chown((dir_ / "THEIRS.ANS").c_str(), 65534, 65534), 0);
  fs::permissions(dir_ / "THEIRS.ANS", fs::perms(0444));
  Outcome o = Run("--force pic.ans --to ans -o THEIRS.ANS");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("THEIRS.ANS is write-protected and not yours"), std::string::npos) << o.err;
  EXPECT_EQ(ReadText(dir_ / "THEIRS.ANS"), "old");
  struct stat st{};
  ASSERT_EQ(::stat((dir_ / "THEIRS.ANS").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
}

// Outputs that are no files: a pipe takes the bytes as a shell's redirection gives them, device
// nodes (this test's own, with /dev/null's and /dev/full's numbers) are written into and stay
// devices; standard output that takes nothing fails with the reason.
TEST_F(Kolconv, PipesDevicesAndAFullStandardOutput) {
  Spit(dir_ / "pic.ans", kPicture);
  ASSERT_EQ(Run("pic.ans -o file.ans").status, 0);
  // Shell command lines of their own: the fixture's own redirections would come last.
  auto shell = [&](const std::string& line) {
    const int status = std::system(("cd '" + dir_.string() + "' && (" + line + ")").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::string kolconv = "timeout 20 '" KOLCONV_PATH "'";
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(shell(kolconv + " pic.ans --to ans -o pipe & cat pipe > got.ans; wait $!"), 0);
  EXPECT_EQ(ReadText(dir_ / "got.ans"), ReadText(dir_ / "file.ans"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  for (const char* format : {"ans", "png"}) {
    EXPECT_EQ(shell(kolconv + " pic.ans --to " + format + " > /dev/full 2> err.txt"), 1) << format;
    EXPECT_EQ(ReadText(dir_ / "err.txt").find(
                  "kolconv: cannot write standard output: No space left on device"),
              0u) << format << ": " << ReadText(dir_ / "err.txt");
  }
  if (::geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
  ASSERT_EQ(::mknod((dir_ / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod((dir_ / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  EXPECT_EQ(Run("pic.ans --to ans -o null").status, 0);
  for (const char* format : {"ans", "png"}) {
    Outcome full = Run(std::string("pic.ans --to ") + format + " -o full");
    EXPECT_EQ(full.status, 1) << format;
    EXPECT_NE(full.err.find("cannot write full: No space left on device"), std::string::npos)
        << format << ": " << full.err;
  }
  for (const char* node : {"null", "full"}) EXPECT_TRUE(fs::is_character_file(dir_ / node)) << node;
}

// More cells than a picture holds: said, and a failure, not a picture with its end missing.
TEST_F(Kolconv, AnInputLargerThanAPictureFailsAndSaysSo) {
  {
    std::ofstream(dir_ / "big.bin");
  }
  fs::resize_file(dir_ / "big.bin", 70u << 20);  // sparse: 70 MiB of blank cells, 36.7 M cells
  Outcome o = Run("big.bin -o out.bin");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("big.bin: more than 33554432 cells (64 MiB), the most a picture holds: "
                       "only its first 419430 rows could be read"),
            std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
}

TEST_F(Kolconv, AnotherUsersFileIsNeverReplaced) {
  if (::geteuid() != 0 || std::system("command -v setpriv > /dev/null") != 0)
    GTEST_SKIP() << "needs root and setpriv to run kolconv as another user";
  // Root's file, read-only, in a folder everyone may write in: nobody could rename over it.
  Spit(dir_ / "pic.ans", kPicture);
  Spit(dir_ / "RO.ANS", "old");
  fs::permissions(dir_ / "RO.ANS", fs::perms(0444));
  fs::permissions(dir_, fs::perms(0777));
  const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  for (const std::string force : {"", "--force "}) {
    Outcome o = Run(force + "pic.ans --to ans -o RO.ANS", asNobody);
    EXPECT_EQ(o.status, 1) << force << o.err;
    EXPECT_NE(o.err.find("RO.ANS is write-protected and not yours"), std::string::npos) << o.err;
    EXPECT_EQ(ReadText(dir_ / "RO.ANS"), "old");
    struct stat st{};
    ASSERT_EQ(::stat((dir_ / "RO.ANS").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
  }
}

}  // namespace
}  // namespace kolbrix
