#include "editors/font_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/program.h"
#include "editor_test_support.h"
#include "editors/character_table.h"
#include "editors/extended_keys.h"
#include "editors/glyph_edits.h"
#include "video/video_modes.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::EditorHarness;
// Keys as the keyboards deliver them: character and scan code.
constexpr KeyPair kEsc{27, kScanEsc}, kTab{9, kScanTab}, kEnter{13, kScanEnter},
    kKeypadEnter{13, kScanKeypadEnter}, kShiftTab{0, kScanShiftTab}, kSpace{' ', kScanSpace},
    kF1{0, kScanF1}, kUp{0, kScanUp}, kDown{0, kScanDown}, kLeft{0, kScanLeft},
    kRight{0, kScanRight}, kGreyDown{0xE0, kScanDown}, kCtrlUp{0, kScanCtrlUp},
    kCtrlDown{0, kScanCtrlDown}, kCtrlLeft{0, kScanCtrlLeft}, kCtrlRight{0, kScanCtrlRight},
    kCtrlC{3, kScanC}, kCtrlX{0x18, kScanX}, kCtrlY{0x19, kScanY}, kCtrlV{0x16, kScanV},
    kAltR{0, kScanAltR}, kAltO{0, kScanAltO}, kAltC{0, kScanAltC}, kAltP{0, kScanAltP},
    kAltS{0, kScanAltS}, kAltL{0, kScanAltL};

TEST(GlyphEdits, EachChangeAndItsUndoing) {
  Glyph g{};
  g[0] = 0x81;
  g[1] = 0xC1;
  g[15] = 0x10;
  EXPECT_EQ(RotateLeft(g)[0], 0x03);
  EXPECT_EQ(RotateRight(g)[0], 0xC0);
  EXPECT_EQ(FlipX(g)[1], 0x83);
  EXPECT_EQ(FlipY(g)[15], 0x81);
  EXPECT_EQ(FlipY(g)[0], 0x10);
  EXPECT_EQ(RotateUp(g)[15], 0x81);
  EXPECT_EQ(RotateUp(g)[0], 0xC1);
  EXPECT_EQ(RotateDown(g)[0], 0x10);
  EXPECT_EQ(RotateDown(g)[1], 0x81);
  EXPECT_EQ(Invert(g)[2], 0xFF);
  EXPECT_EQ(TogglePixel(g, 1, 1)[0], 0x01);
  EXPECT_EQ(TogglePixel(g, 16, 8)[15], 0x11);
  EXPECT_EQ(RotateDown(RotateUp(g)), g);
  EXPECT_EQ(RotateRight(RotateLeft(g)), g);
  EXPECT_EQ(FlipX(FlipX(g)), g);
  EXPECT_EQ(FlipY(FlipY(g)), g);
  EXPECT_EQ(Invert(Invert(g)), g);
}

TEST(CharacterTable, HoldsTheEditableCodesOnce) {
  std::set<uint8_t> codes;
  for (int p = 1; p <= kTablePositions; ++p) codes.insert(TableCharacter(p));
  EXPECT_EQ(codes.size(), 224u);
  for (int missing : {0x00, 0x07, 0x0D, 0x13, 0x16, 0x1A, 0x20, 0x22, 0x27, 0x2C, 0x3A, 0x3F, 0x5F,
                      0x60, 0x7B, 0x7D, 0xFF})
    EXPECT_EQ(codes.count(uint8_t(missing)), 0u) << missing;
  EXPECT_EQ(TableCharacter(1), 0xDA);
  EXPECT_EQ(TableCharacter(54), 0xDB);
  EXPECT_EQ(TableCharacter(224), 0x5B);
}

TEST(CharacterTable, MovesStayOnTheTableAndStepOverTheFullBlock) {
  struct Case {
    int from;
    TableMove move;
    int to;
  } cases[] = {
      {53, TableMove::kRight, 55}, {55, TableMove::kLeft, 53}, {40, TableMove::kDown, 68},
      {68, TableMove::kUp, 40},    {1, TableMove::kDown, 15},  {15, TableMove::kUp, 1},
      {211, TableMove::kDown, 211}, {210, TableMove::kDown, 224}, {224, TableMove::kRight, 224},
      {14, TableMove::kUp, 14},    {1, TableMove::kLeft, 1},   {14, TableMove::kRight, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveInTable(c.from, c.move), c.to) << c.from;
}

TEST(ExtendedKeys, EveryKeyHasACodeOfItsOwn) {
  EXPECT_EQ(ExtendedKeyCode(kEsc), 0x011B);
  EXPECT_NE(ExtendedKeyCode(kF1), ExtendedKeyCode(kSpace));
  EXPECT_NE(ExtendedKeyCode({0, kScanShiftF3}), ExtendedKeyCode(kUp));
  EXPECT_NE(ExtendedKeyCode({0, kScanAltMinus}), ExtendedKeyCode(kCtrlRight));
  EXPECT_NE(ExtendedKeyCode(kKeypadEnter), ExtendedKeyCode(kEnter));
  // The cursor keys come as the separate ones, with or without the 0xE0 the BIOS adds.
  EXPECT_EQ(ExtendedKeyCode(kDown), ExtendedKeyCode(kGreyDown));
  EXPECT_EQ(ExtendedKeyCode(kCtrlUp), ExtendedKeyCode({0xE0, kScanCtrlUp}));
}

struct FontEditorTest : EditorHarness {
  Font defaults;
  FontEditorTest() { defaults = ctx.colours.defaultFont; }
  FontEditorTest& Keys(std::initializer_list<KeyPair> keys) {
    for (KeyPair k : keys) host.Press(k);
    return *this;
  }
  FontEditorTest& Open() { return host.Extended(kScanAltF), *this; }
  Glyph Default(int code) const {
    Glyph g{};
    std::copy_n(defaults.begin() + code * 16, 16, g.begin());
    return g;
  }
  Glyph Shown(int code) const {
    Glyph g{};
    for (int r = 0; r < 16; ++r) g[std::size_t(r)] = pc.vga.GlyphRow(code, r);
    return g;
  }
};

struct EditCase {
  const char* what;
  std::vector<KeyPair> keys;
  int code;
  std::function<Glyph(const Glyph&)> expected;
};

TEST(FontEditor, KeysChangeTheGlyphAndTheFontKeepsItAfterLeaving) {
  const EditCase cases[] = {
      {"space", {kSpace}, 0xDA, [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      // Keys that share no command, though a fold by 16 would give them one's code.
      {"F1 does nothing", {kF1}, 0xDA, [](const Glyph& g) { return g; }},
      {"shift-F3 is not up", {kDown, {0, kScanShiftF3}, kSpace}, 0xDA,
       [](const Glyph& g) { return TogglePixel(g, 2, 1); }},
      {"ctrl-F1 is not down", {{0, kScanCtrlF1}, kSpace}, 0xDA,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"alt-minus is not ctrl-right", {{0, kScanAltMinus}}, 0xDA, [](const Glyph& g) { return g; }},
      {"space moves right", {kDown, kSpace, kSpace}, 0xDA,
       [](const Glyph& g) { return TogglePixel(TogglePixel(g, 2, 1), 2, 2); }},
      {"space stays at column 8",
       {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kSpace, kDown, kSpace},
       0xDA, [](const Glyph& g) { return TogglePixel(TogglePixel(g, 1, 8), 2, 8); }},
      {"up and left stop at the edge", {kUp, kLeft, kSpace}, 0xDA,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"rotate up", {kCtrlUp}, 0xDA, RotateUp},
      {"rotate down", {kCtrlDown}, 0xDA, RotateDown},
      {"rotate left", {kCtrlLeft}, 0xDA, RotateLeft},
      {"rotate right", {kCtrlRight}, 0xDA, RotateRight},
      {"flip x", {kCtrlX}, 0xDA, FlipX},
      {"flip y", {kCtrlY}, 0xDA, FlipY},
      {"invert", {kCtrlV}, 0xDA, Invert},
      {"clear", {kCtrlC}, 0xDA, [](const Glyph&) { return Glyph{}; }},
      {"restore", {kCtrlV, kAltR}, 0xDA, [](const Glyph& g) { return g; }},
      {"paste before any copy clears", {kAltP}, 0xDA, [](const Glyph&) { return Glyph{}; }},
      {"next character in choosing mode", {kTab, kRight, kTab, kTab, kSpace}, 0xBF,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"enter switches modes too", {kEnter, kRight, kEnter, kEnter, kSpace}, 0xBF,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"shift-tab goes back", {kShiftTab, kShiftTab, kDown, kShiftTab, kSpace}, 0xCD,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"the full block is stepped over",
       {kTab, kDown, kDown, kDown, kRight, kRight, kRight, kRight, kRight, kRight, kRight,
        kRight, kRight, kRight, kRight, kTab, kTab, kSpace},
       0xDF, [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"keypad enter does not switch modes", {kKeypadEnter, kSpace}, 0xDA,
       [](const Glyph& g) { return TogglePixel(g, 1, 1); }},
      {"moving mode edits nothing", {kTab, kTab, kDown, kRight, kSpace}, 0xDA,
       [](const Glyph& g) { return g; }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    FontEditorTest t;
    t.Open();
    for (KeyPair k : c.keys) t.host.Press(k);
    t.host.Press(kEsc);
    t.RunLoop();
    const Glyph expected = c.expected(t.Default(c.code));
    EXPECT_EQ(t.Shown(c.code), expected);
    EXPECT_EQ(t.ctx.colours.workingFont[std::size_t(c.code * 16)], expected[0]);
    EXPECT_EQ(t.Shown('A'), t.Default('A'));
  }
}

TEST(FontEditor, CopyAndPasteCarryAGlyphAndTheClipboardOutlivesTheEditor) {
  FontEditorTest t;
  t.Open().Keys({kAltC, kEsc});
  t.Open().Keys({kTab, kRight, kAltP, kEsc});
  t.RunLoop();
  EXPECT_EQ(t.Shown(0xBF), t.Default(0xDA));
  EXPECT_EQ(t.Shown(0xDA), t.Default(0xDA));
}

TEST(FontEditor, DefaultFontPutsEveryGlyphBack) {
  FontEditorTest t;
  t.Open().Keys({kCtrlV, kTab, kRight, kTab, kTab, kCtrlV, kAltO, kEsc});
  t.RunLoop();
  EXPECT_EQ(t.Shown(0xDA), t.Default(0xDA));
  EXPECT_EQ(t.Shown(0xBF), t.Default(0xBF));
}

TEST(FontEditor, ScreenShowsGridTablePreviewAndFooter) {
  FontEditorTest t;
  t.ctx.page->At(1, 1) = Cell{'Q', 0x1E};
  t.ctx.page->At(2, 2) = Cell{'R', 0x2F};
  t.Open().Keys({kCtrlV});
  t.RunLoop();
  EXPECT_EQ(t.ScreenText(22, 2, 15), "<CTRL-X> Flip X");
  EXPECT_EQ(t.ScreenAttribute(2, 22), 0x08);
  EXPECT_EQ(t.ScreenText(3, 2, 1), "\xDC");
  EXPECT_EQ(t.ScreenText(20, 79, 1), "\xDF");
  EXPECT_EQ(t.ScreenText(4, 34, 2), "\xDA\xBF");
  EXPECT_EQ(t.ScreenAttribute(34, 4), 0x1F);  // selected
  EXPECT_EQ(t.ScreenAttribute(35, 4), 0x7F);
  EXPECT_EQ(t.ScreenText(7, 45, 1), "\xDB");  // position 54, shown
  // The grid shows the inverted glyph: row 1's bit 7 at columns 4..6, with the pixel cursor.
  const Glyph shown = Invert(t.Default(0xDA));
  EXPECT_EQ(t.ScreenText(4, 4, 3), "\xDB\xDB\xDB");
  EXPECT_EQ(t.ScreenAttribute(4, 4), 0x07);
  EXPECT_EQ(t.ScreenAttribute(25, 5), (shown[1] & 1) ? 0xFF : 0x8F);
  EXPECT_EQ(t.ScreenAttribute(4, 5), (shown[1] & 0x80) ? 0xFF : 0x8F);
  EXPECT_EQ(t.ScreenText(4, 54, 1), "Q");
  EXPECT_EQ(t.ScreenAttribute(54, 4), 0x1E);

  // Moving mode: the preview follows, and the pixel cursor is gone.
  FontEditorTest m;
  m.ctx.page->At(2, 2) = Cell{'R', 0x2F};
  m.ctx.page->At(80, 400) = Cell{'Z', 0x07};
  m.Open().Keys({kTab, kTab, kDown, kRight});
  m.RunLoop();
  EXPECT_EQ(m.ScreenText(4, 54, 1), "R");
  EXPECT_NE(m.ScreenText(4, 4, 3), "\xDB\xDB\xDB");

  // It never goes beyond row 400 or column 80.
  FontEditorTest edge;
  edge.ctx.page->At(80, 400) = Cell{'Z', 0x07};
  edge.Open().Keys({kTab, kTab});
  for (int i = 0; i < 400; ++i) edge.host.Press(kDown);
  for (int i = 0; i < 70; ++i) edge.host.Press(kRight);
  edge.RunLoop();
  EXPECT_EQ(edge.ScreenText(19, 77, 1), "Z");
}

TEST(FontEditor, OutsideTheEightyByTwentyFiveModeSaysWhyAndOpensNothing) {
  // Keys after ALT-F: none, so the line is seen waiting; or the key that takes the line away,
  // which is not typed, and one that is.
  for (const char* keys : {"", "ax"}) {
    SCOPED_TRACE(keys);
    testing::Harness t;  // in the start-up's directory: the mode change reads the page files
    t.Start();
    NextVideoMode(t.ctx);
    const int row = t.ctx.state.editRows;
    const auto before = t.pc.vga.fontPlane;
    t.host.Extended(kScanAltF).Type(keys);
    t.RunLoop();
    if (*keys == 0) {
      EXPECT_EQ(t.ScreenText(row, 1, 49), "The font editor works in 80x25 only - press a key");
    } else {
      EXPECT_EQ(t.ScreenText(row, 1, 10), std::string(10, ' '));
      EXPECT_EQ(t.PageText(1, 1, 2), "x ");
    }
    EXPECT_EQ(t.pc.vga.fontPlane, before);
    EXPECT_NE(t.ScreenText(22, 2, 8), "<CTRL-X>");
  }
}

TEST(FontEditor, SavesTheWholeFontUnderTheTypedName) {
  struct Case {
    const char* typed;
    const char* file;  // nullptr: nothing saved
  } cases[] = {{"MYFONT", "MYFONT.FNT"}, {"myfont", "myfont.fnt"}, {"ab.f", "ab.f"},
               {"a", nullptr}};  // as typed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FontEditorTest t;
    t.Open().Keys({kCtrlV, kAltS});
    t.host.Type(c.typed).Char(13);
    t.host.Press(kEsc);
    t.RunLoop();
    if (!c.file) {
      EXPECT_TRUE(fs::is_empty(t.work));
      continue;
    }
    const auto bytes = testing::ReadBytes(t.work / c.file);
    ASSERT_EQ(bytes.size(), 4096u);
    for (int code = 0; code < 256; ++code)
      for (int r = 0; r < 16; ++r)
        ASSERT_EQ(bytes[std::size_t(code * 16 + r)], t.pc.vga.GlyphRow(code, r)) << code;
    EXPECT_EQ(bytes[0xDA * 16], uint8_t(~t.Default(0xDA)[0]));
    EXPECT_EQ(t.ScreenText(22, 2, 8), "        ");  // left, the picture redrawn
  }
}

TEST(FontEditor, OverwritingAFontFileAsksFirst) {
  const std::vector<uint8_t> old(4096, 0x55);
  for (const char* answer : {"n", "y"}) {
    FontEditorTest t;
    testing::WriteBytes(t.work / "OLD.FNT", old);
    t.Open().Keys({kAltS});
    t.host.Type("old").Char(13).Type(answer);
    t.host.Press(kEsc);
    t.RunLoop();
    const auto bytes = testing::ReadBytes(t.work / "OLD.FNT");
    EXPECT_EQ(bytes.size(), 4096u);
    EXPECT_EQ(bytes == old, std::string(answer) == "n") << answer;
  }
}

TEST(FontEditor, LoadsAFontFileByteForByteAndKeepsItAfterLeaving) {
  FontEditorTest t;
  const auto bytes = testing::Pattern(4096, 251);
  testing::WriteBytes(t.work / "set.fnt", bytes);
  t.Open().Keys({kAltL, kEnter, kEsc});
  t.RunLoop();
  for (int code = 0; code < 256; ++code)
    for (int r = 0; r < 16; ++r)
      ASSERT_EQ(t.pc.vga.GlyphRow(code, r), bytes[std::size_t(code * 16 + r)]) << code;
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.ctx.colours.workingFont.begin()));
}

TEST(FontEditor, LoadsAFontFromASubfolder) {
  FontEditorTest t;
  const auto bytes = testing::Pattern(4096, 251);
  fs::create_directory(t.work / "fonts");
  testing::WriteBytes(t.work / "fonts" / "set.fnt", bytes);
  t.Open().Keys({kAltL});
  t.host.Type("fonts").Char(13).Char(13);
  t.Keys({kEsc});
  t.RunLoop();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.ctx.colours.workingFont.begin()));
  EXPECT_EQ(t.pc.dos.CurrentDirectory(), fs::weakly_canonical(t.work));
}

TEST(FontEditor, ADamagedFontFileIsRefusedAndTheFontStays) {
  FontEditorTest t;
  testing::WriteBytes(t.work / "SHORT.FNT", std::vector<uint8_t>(4095, 0));
  t.Open().Keys({kAltL}).host.Char(13);
  t.RunLoop();  // waits on the failure line's key; the screen shown then holds the line
  EXPECT_NE(t.host.presentedText.find("Not loaded: SHORT.FNT is damaged: 4095 of 4096 bytes"),
            std::string::npos);
  EXPECT_EQ(t.Shown('A'), t.Default('A'));
}

}  // namespace
}  // namespace kolbrix
