#include "core/undo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "blocks/block_test_support.h"
#include "files/load_command.h"
#include "formats/bin.h"

namespace kolbrix {
namespace {

using namespace testing;

constexpr KeyPair kAltU{0, kScanAltU}, kAltY{0, kScanAltY}, kCtrlZ{26, kScanZ}, kCtrlY{25, kScanY},
    kAltMinus{0, kScanAltMinus}, kBackspace{8, kScanBackspace}, kDel{0, kScanDel},
    kAltN{0, kScanAltN};

// A patterned page and the cursor inside it, so that every change shows in the page bytes.
struct UndoEditor : BlockEditor {
  UndoEditor() {
    PaintPattern();
    CursorAt(10, 5);
    ctx.state.foreground = 14, ctx.state.background = 1;  // a colour the pattern has not
  }
  // The keys a little apart, as a person presses them: some commands discard keys typed ahead.
  void Keys(const std::vector<KeyPair>& keys) {
    for (KeyPair k : keys) host.WaitRetraces(2).Press(k);
    RunLoop();
  }
  std::size_t Beeps() const { return pc.Tones().size(); }
};

std::vector<KeyPair> Typed(const std::string& text) {
  std::vector<KeyPair> keys;
  for (char c : text) keys.push_back(Ch(c));
  return keys;
}

std::vector<KeyPair> Then(std::vector<KeyPair> first, const std::vector<KeyPair>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ALT-B with the corner moved right and down, Enter, then the block command's keys.
std::vector<KeyPair> Block(int right, int down, const std::vector<KeyPair>& command) {
  std::vector<KeyPair> keys{{0, kScanAltB}};
  keys.insert(keys.end(), std::size_t(right), kRight);
  keys.insert(keys.end(), std::size_t(down), kDown);
  keys.push_back(kEnter);
  return Then(keys, command);
}

TEST(Undo, EveryKindOfChangeIsOneStepUndoneAndRedone) {
  const KeyPair insert{0, kScanInsert};
  const uint8_t underCursor = PatternCell(10, 5).character;
  struct Case {
    const char* name;
    std::vector<KeyPair> keys;
    bool insertMode = false;
  };
  const std::vector<Case> cases = {
      {"a run of typing", Typed("abc")},
      {"typing in insert mode", Typed("xy"), true},
      {"a function-key character", {{0, kScanF1}}},
      {"Backspace", {kBackspace}},
      {"Backspace in insert mode", {kBackspace}, true},
      {"Del", {kDel}},
      {"ALT-I", {{0, kScanAltI}}},
      {"ALT-D", {{0, kScanAltD}}},
      {"Ctrl-Left", {{0, kScanCtrlLeft}}},
      {"Ctrl-Right", {{0, kScanCtrlRight}}},
      {"ALT-C", {{0, kScanAltC}, Ch('Y')}},
      {"colour drag", {kAltMinus, kRight, kRight, kDown, kAltMinus}},
      {"block erase", Block(5, 3, {Ch('E')})},
      {"block copy", Block(5, 3, {Ch('C'), kRight, kRight, kDown, kEnter})},
      {"block move", Block(5, 3, {Ch('M'), kRight, kDown, kEnter})},
      {"block stamp", Block(5, 3, {Ch('C'), kRight, Ch('S'), kDown, kDown, Ch('S'), kEsc})},
      {"block flip", Block(5, 3, {Ch('C'), Ch('X'), Ch('Y'), kEnter})},
      {"block fill", Block(5, 3, {Ch('F'), Ch('#')})},
      {"block replace", Block(5, 3, {Ch('R'), Ch('C'), Ch(char(underCursor)), Ch('#')})},
      {"block outline", Block(5, 3, {Ch('O'), Ch('D')})},
      {"block pan", Block(5, 3, {Ch('P'), kRight, kDown, kEnter})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoEditor e;
    if (c.insertMode) e.Keys({insert});
    const auto before = e.Snapshot();
    e.Keys(c.keys);
    const auto after = e.Snapshot();
    ASSERT_FALSE(SamePage(*before, *after));
    const std::size_t beeps = e.Beeps();

    e.Keys({kAltU});
    EXPECT_TRUE(SamePage(*before, *e.ctx.page));
    e.Keys({kAltU});  // the change was one step: nothing older, a beep, the page as it is
    EXPECT_TRUE(SamePage(*before, *e.ctx.page));
    EXPECT_EQ(e.Beeps(), beeps + 1);
    e.Keys({kAltY});
    EXPECT_TRUE(SamePage(*after, *e.ctx.page));
    e.Keys({kCtrlZ});
    EXPECT_TRUE(SamePage(*before, *e.ctx.page));
    e.Keys({kCtrlY, kCtrlY});
    EXPECT_TRUE(SamePage(*after, *e.ctx.page));
    EXPECT_EQ(e.Beeps(), beeps + 2);
  }
}

TEST(Undo, ALoadThatReplacesThePage) {
  UndoEditor e;
  PageBuffer picture;
  BlankPictureRows(picture);
  picture.At(1, 1) = Cell{'L', 0x4F};
  const ByteVector bytes = EncodeBin(picture);
  std::ofstream(e.directory.path() / "PIC.BIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const auto before = e.Snapshot();
  e.Run([](Context& c) { LoadCommand(c, "PIC.BIN"); });
  ASSERT_EQ(e.ctx.page->At(1, 1), (Cell{'L', 0x4F}));
  const auto loaded = e.Snapshot();
  e.Keys({kAltU});
  EXPECT_TRUE(SamePage(*before, *e.ctx.page));
  e.Keys({kAltY});
  EXPECT_TRUE(SamePage(*loaded, *e.ctx.page));
}

TEST(Undo, TypingIsOneStepUntilAnotherKeyAndTheCursorGoesBack) {
  UndoEditor e;
  BlankPictureRows(*e.ctx.page);
  e.CursorAt(1, 1);
  e.Keys(Then(Typed("abc"), Then({kRight}, Then(Typed("de"), Then({kBackspace}, Typed("f"))))));
  ASSERT_EQ(e.PageText(1, 1, 8), "abc df  ");
  const std::vector<std::pair<std::string, int>> undone = {
      {"abc d   ", 6}, {"abc de  ", 7}, {"abc     ", 5}, {"        ", 1}};
  for (const auto& [text, column] : undone) {
    e.Keys({kAltU});
    EXPECT_EQ(e.PageText(1, 1, 8), text);
    EXPECT_EQ(e.ctx.state.cursorColumn, column) << text;
  }
  for (int i = 0; i < 4; ++i) e.Keys({kAltY});
  EXPECT_EQ(e.PageText(1, 1, 8), "abc df  ");
  EXPECT_EQ(e.ctx.state.cursorColumn, 7);
}

TEST(Undo, TheViewFollowsTheCursorToTheChange) {
  UndoEditor e;
  e.ctx.state.topRow = 290;
  e.CursorAt(4, 11);  // page row 300
  e.Keys({Ch('q'), {0, kScanCtrlHome}, kAltU});
  EXPECT_EQ(e.ctx.page->At(4, 300), PatternCell(4, 300));
  EXPECT_EQ(e.ctx.state.CursorPageRow(), 300);
  EXPECT_EQ(e.ctx.state.cursorColumn, 4);
  EXPECT_GE(e.ctx.state.cursorRow, 1);
  EXPECT_LE(e.ctx.state.cursorRow, e.ctx.state.editRows);
}

TEST(Undo, RedoLastsUntilANewChange) {
  UndoEditor e;
  e.Keys(Then(Typed("a"), Then({kRight}, Typed("b"))));
  const auto typed = e.Snapshot();
  e.Keys({kAltU, kAltU, kDown, kUp});  // moving the cursor changes nothing
  e.Keys({kAltY, kAltY});
  EXPECT_TRUE(SamePage(*typed, *e.ctx.page));
  e.Keys({kAltU, Ch('z')});
  const std::size_t beeps = e.Beeps();
  const auto retyped = e.Snapshot();
  e.Keys({kAltY});
  EXPECT_EQ(e.Beeps(), beeps + 1);
  EXPECT_TRUE(SamePage(*retyped, *e.ctx.page));
}

TEST(Undo, EachPageKeepsItsOwnHistory) {
  UndoEditor e;
  const auto page1 = e.Snapshot();
  e.Keys(Then(Typed("abc"), {kAltN, Ch('2'), kEnter}));
  e.CursorAt(1, 1);
  e.Keys(Then(Typed("xy"), {kAltN, Ch('1'), kEnter, kAltU}));
  EXPECT_TRUE(SamePage(*page1, *e.ctx.page));
  e.Keys({kAltN, Ch('2'), kEnter});
  EXPECT_EQ(e.PageText(1, 1, 3), "xy ");
  e.Keys({kAltU});
  EXPECT_EQ(e.PageText(1, 1, 3), "   ");
  e.Keys({kAltY});
  EXPECT_EQ(e.PageText(1, 1, 3), "xy ");
}

TEST(Undo, ABlockMovedToAnotherPageIsOneStepOnEach) {
  UndoEditor e;
  const auto page1 = e.Snapshot();
  e.Keys(Block(3, 2, {Ch('M'), Ch('E'), Ch('2'), kEnter, kEnter}));
  ASSERT_EQ(e.ctx.state.pageNumber, 2);
  ASSERT_EQ(e.ctx.page->At(10, 5), PatternCell(10, 5));
  const auto page2 = e.Snapshot();
  e.Keys({kAltU});
  EXPECT_EQ(e.ctx.page->At(10, 5), kBlankCell);
  e.Keys({kAltY, kAltN, Ch('1'), kEnter});
  EXPECT_EQ(e.ctx.page->At(10, 5), kBlankCell);  // lifted from here
  e.Keys({kAltU});
  EXPECT_TRUE(SamePage(*page1, *e.ctx.page));
  e.Keys({kAltN, Ch('2'), kEnter});
  EXPECT_TRUE(SamePage(*page2, *e.ctx.page));
}

// One cell changed per step, the cell telling the step's number.
void CellStep(UndoHistories& histories, int page, PageBuffer& buffer, int n) {
  UndoHistory& history = histories.Of(page);
  history.Begin(ChangeKind::kCommand, CursorPlace{});
  history.Record(buffer, 1, 1);
  buffer.At(1, 1) = Cell::FromWord(uint16_t(n));
  histories.Close(page, buffer, CursorPlace{});
}

TEST(UndoHistory, KeepsTheNewestThousandStepsOfAPage) {
  UndoHistories histories;
  PageBuffer page;
  for (int n = 1; n <= 1100; ++n) CellStep(histories, 1, page, n);
  EXPECT_EQ(histories.Of(1).UndoSteps(), 1000u);
  CursorPlace cursor;
  int undone = 0;
  while (histories.Of(1).Undo(page, cursor)) ++undone;
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(page.At(1, 1).Word(), 100);
}

TEST(UndoHistory, TheOldestStepOfAnyPageGoesBeyondTheBytes) {
  // Steps of a full page each (about 64 KB): three fit into 200 KB.
  UndoHistories histories(1000, 200 * 1024);
  PageBuffer pages[2];
  for (int n = 1; n <= 4; ++n) {
    const int page = n % 2 + 1;  // 2, 1, 2, 1
    UndoHistory& history = histories.Of(page);
    history.Begin(ChangeKind::kCommand, CursorPlace{});
    history.Record(pages[page - 1], 0, kPageBufferRows - 1);
    for (Cell& cell : pages[page - 1].cells) cell = Cell{uint8_t('0' + n), 0x07};
    histories.Close(page, pages[page - 1], CursorPlace{});
    EXPECT_LE(histories.Bytes(), 200u * 1024) << n;
  }
  EXPECT_EQ(histories.Of(2).UndoSteps(), 1u);  // step 1 went first
  EXPECT_EQ(histories.Of(1).UndoSteps(), 2u);
}

TEST(UndoHistory, AStepThatChangesNothingIsNotKeptAndKeepsRedo) {
  UndoHistories histories;
  PageBuffer page;
  CellStep(histories, 1, page, 7);
  CursorPlace cursor;
  ASSERT_TRUE(histories.Of(1).Undo(page, cursor));
  CellStep(histories, 1, page, page.At(1, 1).Word());  // the same cell written again
  EXPECT_EQ(histories.Of(1).UndoSteps(), 0u);
  EXPECT_TRUE(histories.Of(1).Redo(page, cursor));
  EXPECT_EQ(page.At(1, 1).Word(), 7);
}

}  // namespace
}  // namespace kolbrix
