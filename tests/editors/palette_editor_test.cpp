#include "editors/palette_editor.h"

#include <gtest/gtest.h>

#include "state/program_end.h"
#include "editor_test_support.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::EditorHarness;
using Rgb = std::array<uint8_t, 3>;

struct PaletteEditorTest : EditorHarness {
  // '^' 'v' '<' '>' are the arrow keys; every other character is typed as itself. Keys come at a
  // person's pace, a tenth of a second apart: the editor throws away keys typed ahead of a frame.
  PaletteEditorTest& Keys(const std::string& keys) {
    for (char c : keys) {
      host.WaitMillis(100);
      switch (c) {
        case '^': host.Extended(kScanUp); break;
        case 'v': host.Extended(kScanDown); break;
        case '<': host.Extended(kScanLeft); break;
        case '>': host.Extended(kScanRight); break;
        default: host.Char(uint8_t(c));
      }
    }
    return *this;
  }
  PaletteEditorTest& Enter() { return host.Extended(kScanAltE), *this; }
  PaletteEditorTest& Alt(uint8_t scanCode) { return host.WaitMillis(100).Extended(scanCode), *this; }
  PaletteEditorTest& Esc() { return host.WaitMillis(100).Char(27), *this; }
  Rgb Colour(int colour) const { return pc.vga.TextColour(colour); }
  int B() const { return ctx.state.StatusRow(); }
};

struct KeyCase {
  const char* keys;
  int colour;
  Rgb expected;
};

// Text mode 3's colours: 0 black, 1 (0,0,42), 6 (42,21,0), 7 (42,42,42), 14 (63,63,21), 15 white.
TEST(PaletteEditor, KeysChangeTheSelectedColour) {
  const KeyCase cases[] = {
      {"+", 0, {1, 0, 0}},
      {"v>+", 1, {0, 1, 42}},
      {"^+", 0, {1, 0, 0}},              // nothing above colour 0
      {"<<+", 0, {1, 0, 0}},             // nothing before red
      {">>>>+", 0, {0, 0, 1}},           // nothing beyond blue
      {"-", 0, {0, 0, 0}},               // not below 0
      {"==_", 0, {1, 0, 0}},
      {"vvvvvvvvvvvvvvvvv+", 15, {63, 63, 63}},  // stops at 15; not above 63
      {"vvvvvvv]", 7, {43, 43, 43}},
      {"vvvvvvv[", 7, {41, 41, 41}},
      {"vvvvvvvvvvvvvv]", 14, {63, 63, 21}},  // one component at 63 refuses the step
      {"v[", 1, {0, 0, 42}},                  // one at 0 likewise
      {"P=", 0, {1, 0, 0}},                   // P is no Down arrow
      {"vvvvvv++", 6, {44, 21, 0}},           // colour 6 is register 20
      {"v+ +", 1, {2, 0, 42}},                // Space is no ALT-D
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    PaletteEditorTest t;
    t.Enter().Keys(c.keys).Esc();
    t.RunLoop();
    EXPECT_EQ(t.Colour(c.colour), c.expected);
  }
}

TEST(PaletteEditor, ColourSixGoesToRegisterTwenty) {
  PaletteEditorTest t;
  const Rgb six = t.pc.vga.ReadDac(6);
  t.Enter().Keys("vvvvvv+").Esc();
  t.RunLoop();
  EXPECT_EQ(t.pc.vga.ReadDac(20), (Rgb{43, 21, 0}));
  EXPECT_EQ(t.pc.vga.ReadDac(6), six);  // the register colour 6 does not use
}

TEST(PaletteEditor, EscapeAtOnceChangesNoRegisterAndRedrawsThePicture) {
  PaletteEditorTest t;
  t.pc.vga.WriteDac(0, 5, 6, 7);
  t.pc.vga.WriteDac(100, 1, 2, 3);
  const Palette before = t.pc.vga.dac;
  t.Enter().Esc();
  t.RunLoop();
  EXPECT_EQ(t.pc.vga.dac, before);
  EXPECT_EQ(t.ScreenText(t.B() - 21, 48, 1), " ");  // the frame is gone
  EXPECT_EQ(t.ScreenText(t.B() - 2, 1, 3), "   ");
}

TEST(PaletteEditor, LayoutSitsOnTheBottomRowsInEveryMode) {
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    testing::Harness t;  // in the start-up's directory: the wide modes read the page files
    t.Start();
    while (t.ctx.state.videoMode != mode) NextVideoMode(t.ctx);
    t.Run(PaletteEditor);
    const int b = t.ctx.state.StatusRow();
    EXPECT_EQ(t.ScreenText(b - 3, 1, 2), "\xC4\xC4");
    EXPECT_EQ(t.ScreenText(b - 2, 1, 10), " [Up/Down]");
    EXPECT_EQ(t.ScreenText(b - 21, 48, 2), "\xD6\xC4");
    EXPECT_EQ(t.ScreenText(b - 21, 80, 1), "\xB7");
    EXPECT_EQ(t.ScreenText(b - 10, 80, 1), "\xBA");
    EXPECT_EQ(t.ScreenText(b - 4, 48, 2), "\xD3\xC4");
    EXPECT_EQ(t.ScreenAttribute(48, b - 4), 0x08);
    EXPECT_EQ(t.ScreenText(b - 13, 51, 3), "\xB1\xB2\xDB");  // colour 7's bar
    EXPECT_EQ(t.ScreenAttribute(51, b - 13), 0x07);
    EXPECT_EQ(t.ScreenText(b - 20, 51, 3), "   ");  // colour 0 has none
    EXPECT_EQ(t.ScreenText(b - 13, 68, 10), "42  42  42");
    EXPECT_EQ(t.ScreenAttribute(68, b - 20), 0x7F);  // colour 0's red is selected
    EXPECT_EQ(t.ScreenAttribute(72, b - 20), 0x07);
  }
}

TEST(PaletteEditor, SavesAllRegistersAsTheyStand) {
  PaletteEditorTest t;
  t.pc.vga.WriteDac(100, 1, 2, 3);
  t.Enter().Keys("v+").Alt(kScanAltS).Keys("MY.PAL\r").Keys("+").Esc();
  t.RunLoop();
  const auto bytes = testing::ReadBytes(t.work / "MY.PAL");
  ASSERT_EQ(bytes.size(), 768u);
  Palette saved{};
  std::copy(bytes.begin(), bytes.end(), saved.begin());
  EXPECT_EQ(saved[100 * 3 + 2], 3);
  EXPECT_EQ(saved[1 * 3 + 0], 1);  // colour 1's red, edited before the save
  // After the save the selection is colour 0, red again; the "+" went there.
  EXPECT_EQ(t.Colour(0), (Rgb{1, 0, 0}));
  t.pc.vga.WriteDac(0, 0, 0, 0);
  EXPECT_EQ(saved, t.pc.vga.dac);
}

TEST(PaletteEditor, ShortOrAbortedNamesSaveNothing) {
  for (const char* keys : {"x\r", "\r", "ab\x1b"}) {
    PaletteEditorTest t;
    t.Enter().Alt(kScanAltS).Keys(keys).Esc();
    t.RunLoop();
    EXPECT_TRUE(fs::is_empty(t.work)) << keys;
    EXPECT_EQ(t.ScreenText(t.B() - 2, 1, 10), "          ");  // and the editor was left
  }
}

TEST(PaletteEditor, OverwriteAsksFirst) {
  const std::vector<uint8_t> old(768, 9);
  struct Case {
    const char* answer;
    bool replaced;
  };
  for (const Case c : {Case{"n", false}, Case{"y", true}}) {
    PaletteEditorTest t;
    testing::WriteBytes(t.work / "old.pal", old);
    t.Enter().Keys("vvv").Alt(kScanAltS).Keys("OLD.PAL\r").Keys(c.answer).Keys("+").Esc();
    t.RunLoop();
    const auto bytes = testing::ReadBytes(t.work / "old.pal");
    EXPECT_EQ(bytes != old, c.replaced) << c.answer;
    EXPECT_EQ(bytes.size(), 768u);
    EXPECT_EQ(t.Colour(0), (Rgb{1, 0, 0})) << "selection back on colour 0";
    EXPECT_FALSE(fs::exists(t.work / "OLD.PAL"));
  }
}

TEST(PaletteEditor, LoadSetsEveryRegisterFromThePickedFile) {
  PaletteEditorTest t;
  const auto bytes = testing::Pattern(768, 64);
  testing::WriteBytes(t.work / "set.pal", bytes);
  t.Enter().Alt(kScanAltL).Keys("\r").Esc();
  t.RunLoop();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.pc.vga.dac.begin()));
  EXPECT_EQ(t.ctx.colours.workingPalette, t.pc.vga.dac);
}

TEST(PaletteEditor, LoadsAPaletteFromASubfolder) {
  PaletteEditorTest t;
  const auto bytes = testing::Pattern(768, 64);
  fs::create_directory(t.work / "pals");
  testing::WriteBytes(t.work / "pals" / "warm.pal", bytes);
  testing::WriteBytes(t.work / "here.pal", testing::Pattern(768, 5));
  t.Enter().Alt(kScanAltL).Keys("pals\r\r").Esc();
  t.RunLoop();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.pc.vga.dac.begin()));
  EXPECT_EQ(t.pc.dos.CurrentDirectory(), fs::weakly_canonical(t.work));
}

TEST(PaletteEditor, LoadPutsTheScreenBackAndRefreshesTheValues) {
  PaletteEditorTest t;
  auto bytes = testing::Pattern(768, 64);
  bytes[7 * 3] = 12, bytes[7 * 3 + 1] = 34, bytes[7 * 3 + 2] = 56;
  testing::WriteBytes(t.work / "set.pal", bytes);
  t.Enter().Alt(kScanAltL).Keys("\r");
  t.RunLoop();
  EXPECT_EQ(t.ScreenText(7, 25, 3), "   ");  // the picker's title is gone
  EXPECT_EQ(t.ScreenText(t.B() - 13, 68, 10), "12  34  56");
  EXPECT_EQ(t.ScreenText(t.B() - 2, 1, 10), " [Up/Down]");
}

TEST(PaletteEditor, AbortedPickerChangesNothing) {
  PaletteEditorTest t;
  testing::WriteBytes(t.work / "set.pal", testing::Pattern(768, 64));
  const Palette before = t.pc.vga.dac;
  t.Enter().Alt(kScanAltL).Keys("\x1b").Esc();
  t.RunLoop();
  EXPECT_EQ(t.pc.vga.dac, before);
}

TEST(PaletteEditor, ADamagedFileIsRefusedAndTheColoursStay) {
  PaletteEditorTest t;
  testing::WriteBytes(t.work / "SHORT.PAL", std::vector<uint8_t>(767, 9));
  t.Enter().Keys("+").Alt(kScanAltL).Keys("\r");
  t.RunLoop();  // waits on the failure line's key
  EXPECT_EQ(t.ScreenText(t.B() - 2, 1, 50), "Not loaded: SHORT.PAL is damaged: 767 of 768 bytes");
  EXPECT_EQ(t.ctx.colours.workingPalette[0], 1);
  EXPECT_EQ(t.ctx.colours.workingPalette[3], 0);
}

TEST(PaletteEditor, AFileTheUserMayNotWriteIsRefusedAndKept) {
  PaletteEditorTest t;
  const std::vector<uint8_t> old(768, 9);
  testing::WriteBytes(t.work / "LOCKED.PAL", old);
  t.pc.dos.WriteProtect("LOCKED.PAL");
  t.Enter().Alt(kScanAltS).Keys("LOCKED.PAL\ry");
  t.RunLoop();
  EXPECT_EQ(t.ScreenText(t.B() - 2, 1, 52), "Not saved: cannot write LOCKED.PAL: Permission denie");
  EXPECT_EQ(testing::ReadBytes(t.work / "LOCKED.PAL"), old);
}

TEST(PaletteEditor, ANameWithoutExtensionIsSavedAsPal) {
  PaletteEditorTest t;
  t.Enter().Alt(kScanAltS).Keys("MYPAL\r").Esc();
  t.RunLoop();
  EXPECT_EQ(testing::ReadBytes(t.work / "MYPAL.PAL").size(), 768u);
  EXPECT_FALSE(fs::exists(t.work / "MYPAL"));
}

TEST(PaletteEditor, GreyViewIsOnlyForLooking) {
  {
    PaletteEditorTest t;
    t.Enter().Keys("v+").Alt(kScanAltG);
    t.RunLoop();
    EXPECT_EQ(t.Colour(1), (Rgb{5, 5, 5}));  // 0.30 * 1 + 0.11 * 42, rounded
    EXPECT_EQ(t.ScreenText(t.B() - 19, 68, 10), "05  05  05");
  }
  {
    // Saving from the grey view saves the colours, and the view ends.
    PaletteEditorTest t;
    t.Enter().Keys("v+").Alt(kScanAltG).Alt(kScanAltS).Keys("G.PAL\r");
    t.RunLoop();
    const auto bytes = testing::ReadBytes(t.work / "G.PAL");
    ASSERT_EQ(bytes.size(), 768u);
    EXPECT_EQ((Rgb{bytes[3], bytes[4], bytes[5]}), (Rgb{1, 0, 42}));
    EXPECT_EQ(t.Colour(1), (Rgb{1, 0, 42}));
  }
  for (const char* after : {"\"", "\x1b", "+"}) {
    // ALT-G again, ESC, or an edit gives the colours back first.
    PaletteEditorTest t;
    t.Enter().Keys("v+").Alt(kScanAltG).Keys(after);
    t.RunLoop();
    EXPECT_EQ(t.Colour(1), (Rgb{1, 0, 42})) << after;
    EXPECT_FALSE(t.ctx.colours.greyscaleShown);
  }
}

}  // namespace
}  // namespace kolbrix
