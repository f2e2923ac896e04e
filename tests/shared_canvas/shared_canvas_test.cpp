// The shared canvas in the editing loop, over a scripted network: what comes in lands on the
// page without moving anything, what any command changes goes out, and an undo leaves the
// others' cells alone.
#include "shared_canvas/shared_canvas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/page_size.h"
#include "core/undo.h"
#include "fake_network.h"
#include "support/harness.h"
#include "ui/key_code.h"
#include "video/palette_registers.h"

namespace kolbrix {
namespace {

using testing::FakeNetwork;
using testing::FakeLink;

constexpr int kMe = 1, kAnn = 5;
constexpr uint8_t kCtrlZ = 26, kCtrlY = 25, kCtrlT = 20;

struct SharedEditor : testing::Harness {
  std::shared_ptr<FakeNetwork> net = std::make_shared<FakeNetwork>();
  std::unique_ptr<SharedCanvas> shared;

  SharedEditor() {
    Start();
    shared = std::make_unique<SharedCanvas>(
        ctx, SharedLink{std::make_unique<FakeLink>(net), "ws://127.0.0.1:9/", "me"});
    ctx.sharedCanvas = shared.get();
  }
  ~SharedEditor() { ctx.sharedCanvas = nullptr; }

  // The editing loop runs until the script is used up and a few passes more.
  void Pass() {
    host.WaitRetraces(3);
    RunLoop();
  }
  // Joins the canvas as user 1, with Ann (5) there.
  void Join(CanvasDocument document = BlankCanvas(80, 25)) {
    net->Join(kMe, std::move(document), {{kMe, "me", "", 0}, {kAnn, "Ann", "", 0}});
    Pass();
  }
  std::string StatusNote() const { return ScreenText(25, 36, 44); }
  // The server's canvas is the page, cell for cell, where it has cells.
  void ExpectServerHoldsThePage(const std::string& what) {
    int differences = 0;
    for (int y = 0; y < net->server.Rows(); ++y)
      for (int x = 0; x < net->server.Columns(); ++x)
        if (net->server.At(x, y) != ctx.page->At(x + 1, y + 1) && differences++ < 3)
          ADD_FAILURE() << what << ": the server holds another cell at x" << x << " y" << y;
    EXPECT_EQ(differences, 0) << what;
  }
};

Cell Ann(char c) { return Cell{uint8_t(c), 0x4E}; }

TEST(SharedCanvas, TheJoinMakesThePageTheCanvas) {
  SharedEditor e;
  e.host.Type("old");
  e.Pass();
  CanvasDocument canvas = BlankCanvas(80, 30);
  canvas.Put(3, 2, Cell{'X', 0x1E});
  canvas.Put(79, 29, Cell{'Y', 0x2F});
  canvas.palette[3 * 1 + 0] = 10;  // colour 1's red
  canvas.title = "Caf\xC3\xA9";       // UTF-8, as the protocol carries it
  canvas.author = "Ann";
  e.net->sent.clear();
  e.Join(canvas);
  EXPECT_EQ(e.ctx.page->At(4, 3), (Cell{'X', 0x1E}));
  EXPECT_EQ(e.ctx.page->At(80, 30), (Cell{'Y', 0x2F}));
  // What was typed before the join is this user's: it goes onto the canvas and to the others.
  EXPECT_EQ(e.PageText(1, 1, 4), "old ");
  EXPECT_EQ(e.net->sent.size(), 3u);
  e.ExpectServerHoldsThePage("after the join");
  EXPECT_EQ(ReadDacRegister(e.ctx, 1)[0], 10);
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page).title, "Caf\x82");  // code page 437's e acute
  EXPECT_EQ(ReadSauceDefaults(*e.ctx.page).author, "Ann");
  EXPECT_NE(e.StatusNote().find("Joined as me: 1 other here"), std::string::npos) << e.StatusNote();
  // The join is not a step to undo: nothing goes back before it.
  e.host.Char(kCtrlZ);
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(4, 3), (Cell{'X', 0x1E}));
}

TEST(SharedCanvas, CellsFromOthersAppearWithoutMovingTheCursorOrTheView) {
  SharedEditor e;
  e.Join(BlankCanvas(80, 100));
  e.host.Extended(kScanPgDn).Extended(kScanRight).Extended(kScanRight);
  e.Pass();
  const EditorState before = e.ctx.state;
  EXPECT_FALSE(e.ctx.unsavedPages[0]) << "a blank canvas made the blank page a change";
  e.net->TakeSent();
  e.net->Draw(kAnn, {{0, 0, Ann('A')}, {5, before.topRow, Ann('B')}});
  e.Pass();
  EXPECT_TRUE(e.ctx.unsavedPages[0]) << "the others' cells are in no file";
  EXPECT_EQ(e.ctx.page->At(1, 1), Ann('A'));
  EXPECT_EQ(e.ctx.page->At(6, before.topRow + 1), Ann('B'));
  EXPECT_EQ(e.ScreenText(2, 6, 1), "B");  // in view: drawn at once
  EXPECT_EQ(e.ctx.state.cursorColumn, before.cursorColumn);
  EXPECT_EQ(e.ctx.state.cursorRow, before.cursorRow);
  EXPECT_EQ(e.ctx.state.topRow, before.topRow);
  EXPECT_TRUE(e.net->sent.empty()) << "the others' cells went back out";
}

// Every command's changes reach the server as the cells they changed, and only those.
TEST(SharedCanvas, EveryCommandSendsTheCellsItChanged) {
  struct Case {
    const char* name;
    void (*keys)(HeadlessHost& host, const std::string& folder);
    uint8_t foreground = 7;
  };
  const Case cases[] = {
      {"typing", [](HeadlessHost& h, const std::string&) { h.Type("abc"); }},
      {"backspace and del",
       [](HeadlessHost& h, const std::string&) { h.Char(kBackspace).Extended(kScanLeft).Extended(kScanDel); }},
      {"a function key", [](HeadlessHost& h, const std::string&) { h.Extended(kScanF1); }},
      {"a row in", [](HeadlessHost& h, const std::string&) { h.Extended(kScanAltI); }},
      {"a row out", [](HeadlessHost& h, const std::string&) { h.Extended(kScanAltD); }},
      {"a column in", [](HeadlessHost& h, const std::string&) { h.Extended(kScanCtrlRight); }},
      {"a column out", [](HeadlessHost& h, const std::string&) { h.Extended(kScanCtrlLeft); }},
      {"the page cleared", [](HeadlessHost& h, const std::string&) { h.Extended(kScanAltC).Char('Y'); }},
      {"undo and redo",
       [](HeadlessHost& h, const std::string&) { h.Type("xyz").Char(kCtrlZ).Char(kCtrlZ).Char(kCtrlY); }},
      {"a paste", [](HeadlessHost& h, const std::string&) { h.Paste("pasted\rtext"); }},
      {"colour drag",
       [](HeadlessHost& h, const std::string&) {
         h.Extended(kScanAltMinus).Extended(kScanRight).Extended(kScanDown).Extended(kScanAltMinus);
       },
       12},
      {"a brush's dabs",
       [](HeadlessHost& h, const std::string&) {
         h.Extended(kScanAltT).Char('b').Char(' ').Extended(kScanRight).Char(' ');
       }},
      {"a rectangle",
       [](HeadlessHost& h, const std::string&) {
         h.Extended(kScanAltT).Char('r').Char(' ').Extended(kScanRight).Extended(kScanDown).Char(kEnter);
       }},
      {"a fill",
       [](HeadlessHost& h, const std::string&) {
         h.Extended(kScanDown).Extended(kScanDown).Extended(kScanAltT).Char('f').Char(' ');
       },
       12},
      {"a file loaded",
       [](HeadlessHost& h, const std::string& folder) {
         std::ofstream(folder + "/in.ans", std::ios::binary) << "\x1b[1;33mloaded\r\nfile";
         h.DropFile(folder + "/in.ans");
       }},
  };
  for (const Case& c : cases) {
    SharedEditor e;
    e.Join();
    e.host.Type("Hello").Char(kEnter).Type("World").Extended(kScanUp).Extended(kScanHome);
    e.Pass();
    e.ExpectServerHoldsThePage("before");
    e.net->TakeSent();
    e.ctx.state.foreground = c.foreground;
    c.keys(e.host, e.directory.path().string());
    e.Pass();
    EXPECT_FALSE(e.net->sent.empty()) << c.name;
    e.ExpectServerHoldsThePage(c.name);
  }
}

TEST(SharedCanvas, TypingSendsEachCellOnceAsItIsTyped) {
  SharedEditor e;
  e.Join();
  e.net->TakeSent();
  e.host.Type("ab");
  e.Pass();
  const std::vector<CellAt> sent = e.net->TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (CellAt{0, 0, Cell{'a', 0x07}}));
  EXPECT_EQ(sent[1], (CellAt{1, 0, Cell{'b', 0x07}}));
}

TEST(SharedCanvas, UndoPutsBackOnlyTheCellsThatStillHoldThisUsersWork) {
  SharedEditor e;
  e.Join();
  e.host.Type("abc");
  e.Pass();
  e.net->Draw(kAnn, {{1, 0, Ann('Z')}});
  e.Pass();
  e.net->TakeSent();
  e.host.Char(kCtrlZ);
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 3), " Z ");
  EXPECT_EQ(e.ctx.page->At(2, 1), Ann('Z'));
  std::vector<CellAt> sent = e.net->TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].x, 0);
  EXPECT_EQ(sent[1].x, 2);
  EXPECT_NE(e.StatusNote().find("Undo: 1 cell left as the others drew"), std::string::npos)
      << e.StatusNote();
  e.ExpectServerHoldsThePage("after the undo");

  e.host.Char(kCtrlY);
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 3), "aZc");
  EXPECT_EQ(e.net->TakeSent().size(), 2u);
  e.ExpectServerHoldsThePage("after the redo");
}

// Steps further back keep working after the others drew over later ones; a row moved by the
// user's command and a cell the others drew in it each go their own way.
TEST(SharedCanvas, EarlierStepsUndoPastTheOthersWork) {
  SharedEditor e;
  e.Join();
  e.host.Type("ab").Extended(kScanHome).Extended(kScanAltI);  // "ab" goes down a row
  e.Pass();
  EXPECT_EQ(e.PageText(2, 1, 2), "ab");
  e.net->Draw(kAnn, {{9, 4, Ann('Q')}, {0, 1, Ann('R')}});
  e.Pass();
  e.host.Char(kCtrlZ);  // the row back out: "ab" up again, but R was Ann's since
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 2), "ab");
  EXPECT_EQ(e.ctx.page->At(1, 2), Ann('R'));
  EXPECT_EQ(e.ctx.page->At(10, 5), Ann('Q'));
  e.host.Char(kCtrlZ);  // the typing
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 2), "  ");
  EXPECT_EQ(e.ctx.page->At(1, 2), Ann('R'));
  EXPECT_EQ(e.ctx.page->At(10, 5), Ann('Q'));
  e.ExpectServerHoldsThePage("after both undos");
}

TEST(SharedCanvas, AnotherPageMeanwhileTakesNothingAndSendsNothing) {
  SharedEditor e;
  e.Join();
  e.host.Type("one").Extended(kScanAltN).Type("2").Char(kEnter);
  e.Pass();
  ASSERT_EQ(e.ctx.state.pageNumber, 2);
  e.net->TakeSent();
  e.net->Draw(kAnn, {{0, 3, Ann('P')}});
  e.host.Type("page two");
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(1, 4), kBlankCell);  // page 2 is not the canvas
  EXPECT_TRUE(e.net->sent.empty());
  EXPECT_GE(e.net->cursorsHidden, 1);
  e.host.Extended(kScanAltN).Type("1").Char(kEnter);
  e.Pass();
  ASSERT_EQ(e.ctx.state.pageNumber, 1);
  EXPECT_EQ(e.PageText(1, 1, 3), "one");
  EXPECT_EQ(e.ctx.page->At(1, 4), Ann('P'));
  EXPECT_TRUE(e.net->sent.empty());
  e.ExpectServerHoldsThePage("back on page 1");
}

TEST(SharedCanvas, ChatGoesOutAndComesInOnTheStatusLineAndTheInformationScreen) {
  SharedEditor e;
  e.Join();
  e.host.Char(kCtrlT).Type("hello there").Char(kEnter);
  e.Pass();
  ASSERT_EQ(e.net->chat.size(), 1u);
  EXPECT_EQ(e.net->chat[0], "hello there");
  e.net->waiting.push_back(ChatLine{kAnn, "Ann", "", "hi \xE2\x99\xA5", 0});  // a heart
  e.Pass();
  EXPECT_NE(e.StatusNote().find("Ann: hi \x03"), std::string::npos) << e.StatusNote();
  e.host.Extended(kScanAltO);
  e.host.WaitRetraces(3);
  e.RunLoop();  // the information screen waits for a key
  EXPECT_NE(e.ScreenText(11).find("Ann"), std::string::npos) << e.ScreenText(11);
  EXPECT_NE(e.ScreenText(12).find("80 x 25, blinking, 8-pixel letters, IBM VGA"), std::string::npos)
      << e.ScreenText(12);
  std::string screen;
  for (int row = 13; row <= 24; ++row) screen += e.ScreenText(row) + "\n";
  EXPECT_NE(screen.find("me: hello there"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Ann: hi \x03"), std::string::npos) << screen;
  EXPECT_LT(screen.find("me: hello"), screen.find("Ann: hi"));
}

// The chat on the information screen ends with the newest line; PgUp and Up go back in it,
// PgDn and Down forth, never past its ends. Twelve rows show it in 80 x 25.
TEST(SharedCanvas, TheChatScrollsOnTheInformationScreen) {
  struct Case {
    std::vector<uint8_t> scans;
    int first, last;  // the lines shown at the top and the bottom
  };
  const Case cases[] = {
      {{}, 29, 40},
      {{kScanPgUp, kScanUp}, 16, 27},
      {{kScanPgUp, kScanPgUp, kScanPgUp, kScanPgUp, kScanPgUp}, 1, 12},
      {{kScanPgUp, kScanPgDn, kScanDown}, 29, 40},
  };
  for (const Case& c : cases) {
    SharedEditor e;
    e.Join();
    for (int i = 1; i <= 40; ++i)
      e.net->waiting.push_back(ChatLine{kAnn, "Ann", "", "line " + std::to_string(i), 0});
    e.Pass();
    e.host.Extended(kScanAltO).WaitRetraces(3);
    for (const uint8_t scan : c.scans) e.host.Extended(scan).WaitRetraces(2);
    e.RunLoop();  // the information screen waits for the next key
    auto chat = [](int n) {
      std::string text = "Ann: line " + std::to_string(n);
      text.resize(13, ' ');
      return text;
    };
    EXPECT_EQ(e.ScreenText(13, 1, 13), chat(c.first));
    EXPECT_EQ(e.ScreenText(24, 1, 13), chat(c.last));
  }
}

TEST(SharedCanvas, OthersCursorsAreMarkedCellsAndTheirNicksAreListed) {
  SharedEditor e;
  e.Join();
  e.host.Type("abc");
  e.Pass();
  e.net->waiting.push_back(OtherCursor{kAnn, "Ann", CollabAction::kCursor, 1, 0});
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(2, 1), (Cell{'b', 0x07}));  // the page keeps its cell
  const Cell shown = e.pc.vga.CellAt(2, 1);
  EXPECT_EQ(shown.character, 'b');
  EXPECT_NE(shown.attribute, 0x07);
  EXPECT_EQ(shown.attribute & 0x0F, 0);  // black on the mark's colour
  e.host.Extended(kScanAltO);
  e.host.WaitRetraces(3);
  e.RunLoop();
  EXPECT_NE(e.ScreenText(11).find("Ann (x02, y01)"), std::string::npos) << e.ScreenText(11);
  e.host.Char(kEscape);
  e.net->waiting.push_back(CursorHidden{kAnn});
  e.Pass();
  EXPECT_EQ(e.pc.vga.CellAt(2, 1).attribute, 0x07);
}

TEST(SharedCanvas, APasswordIsAskedOnTheStatusRowAndNeverShown) {
  SharedEditor e;
  e.net->waiting.push_back(Refused{"password"});
  e.host.WaitRetraces(3).Type("s3cret").Char(kEnter);
  e.Pass();
  ASSERT_EQ(e.net->retries.size(), 1u);
  EXPECT_EQ(e.net->retries[0], "s3cret");
  EXPECT_EQ(e.host.presentedText.find("s3cret"), std::string::npos);
  for (const std::string& shown : e.host.presentedAtSleep)
    EXPECT_EQ(shown.find("s3cret"), std::string::npos);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(e.ScreenText(row).find("s3cret"), std::string::npos);
  // Refused again and left unanswered: Ctrl-T asks again.
  e.net->waiting.push_back(Refused{"password"});
  e.host.WaitRetraces(3).Char(kEscape);
  e.Pass();
  EXPECT_EQ(e.net->retries.size(), 1u);
  e.host.Char(kCtrlT).Type("other").Char(kEnter);
  e.Pass();
  ASSERT_EQ(e.net->retries.size(), 2u);
  EXPECT_EQ(e.net->retries[1], "other");
}

TEST(SharedCanvas, ALostConnectionSaysSoAndKeepsEveryChange) {
  SharedEditor e;
  e.Join();
  e.net->waiting.push_back(ConnectionLost{"closed", std::chrono::milliseconds(2000)});
  e.host.WaitRetraces(2).Type("kept");
  e.Pass();
  EXPECT_NE(e.StatusNote().find("Connection lost"), std::string::npos) << e.StatusNote();
  // The client keeps them for the return; the page holds them meanwhile.
  EXPECT_EQ(e.net->TakeSent().size(), 4u);
  EXPECT_EQ(e.PageText(1, 1, 4), "kept");
  // Back: Ann's work meanwhile comes in, and is hers for an undo.
  Joined again;
  again.id = 7;
  again.again = true;
  again.document = e.net->server;
  again.document.Put(1, 0, Ann('N'));
  again.changed = {{1, 0, Ann('N')}};
  again.takenByOthers = 1;
  e.net->waiting.push_back(std::move(again));
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 4), "kNpt");
  e.host.Char(kCtrlZ);
  e.Pass();
  EXPECT_EQ(e.PageText(1, 1, 4), " N  ");
}

// A canvas wider and longer than the default page: the page grows to hold it whole, and the
// cells at its far edges come in and go out as the others'.
TEST(SharedCanvas, AWideLongCanvasMakesThePageItsSize) {
  SharedEditor e;
  CanvasDocument canvas = BlankCanvas(160, 500);
  canvas.Put(159, 499, Ann('Z'));
  e.Join(canvas);
  EXPECT_EQ(e.ctx.page->Width(), 160);
  EXPECT_EQ(e.ctx.page->Rows(), 500);
  EXPECT_EQ(e.ctx.page->At(160, 500), Ann('Z'));
  e.net->TakeSent();
  e.net->Draw(kAnn, {{150, 10, Ann('A')}});
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(151, 11), Ann('A'));
  EXPECT_TRUE(e.net->sent.empty()) << "the others' cells went back out";
  // Typed at the canvas's last column on its last row: that cell goes out.
  e.host.Extended(kScanCtrlEnd).Extended(kScanEnd).Extended(kScanLeft).Type("Q");
  e.Pass();
  const std::vector<CellAt> sent = e.net->TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].x, 158);
  EXPECT_EQ(sent[0].y, 499);
  EXPECT_EQ(sent[0].cell.character, 'Q');
  e.ExpectServerHoldsThePage("after typing at the far edge");
}

TEST(SharedCanvas, AnotherUsersCursorIsMarkedWhereTheViewShowsItsColumn) {
  SharedEditor e;
  e.Join(BlankCanvas(160, 25));
  e.host.Extended(kScanEnd);  // the view moves to the page's right part
  e.Pass();
  ASSERT_GT(e.ctx.state.leftColumn, 1);
  e.net->waiting.push_back(OtherCursor{kAnn, "Ann", CollabAction::kCursor, 149, 0});
  e.Pass();
  const int screenColumn = 150 - e.ctx.state.leftColumn + 1;
  EXPECT_EQ(e.pc.vga.CellAt(screenColumn, 1).attribute & 0x0F, 0) << "no mark at the cursor";
  EXPECT_NE(e.pc.vga.CellAt(screenColumn, 1).attribute, 0x07);
  // Out of view: no mark anywhere on the row, not at its column as the screen counts.
  e.host.Extended(kScanHome);
  e.Pass();
  ASSERT_EQ(e.ctx.state.leftColumn, 1);
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(e.pc.vga.CellAt(column, 1).attribute, 0x07) << "column " << column;
}

// A page made smaller than the canvas holds the part both have; the canvas's cells beyond it
// are kept, and come back when the page grows again, nothing of them sent as this user's.
TEST(SharedCanvas, APageSmallerThanTheCanvasKeepsTheCellsBeyondIt) {
  SharedEditor e;
  CanvasDocument canvas = BlankCanvas(160, 30);
  canvas.Put(120, 5, Ann('R'));
  e.Join(canvas);
  ResizePage(e.ctx, 80, 30);
  EndChange(e.ctx);
  e.Pass();
  EXPECT_EQ(e.ctx.page->Width(), 80);
  EXPECT_TRUE(e.net->TakeSent().empty()) << "a smaller page sent cells";
  e.net->Draw(kAnn, {{130, 6, Ann('S')}, {10, 6, Ann('T')}});
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(11, 7), Ann('T'));
  // Undone: the page is 160 wide again, with the canvas's cells in the columns it had not.
  e.host.Char(kCtrlZ);
  e.Pass();
  ASSERT_EQ(e.ctx.page->Width(), 160);
  EXPECT_EQ(e.ctx.page->At(121, 6), Ann('R'));
  EXPECT_EQ(e.ctx.page->At(131, 7), Ann('S'));
  EXPECT_EQ(e.ctx.page->At(11, 7), Ann('T'));
  EXPECT_TRUE(e.net->TakeSent().empty()) << "the cells beyond the smaller page went out";
  e.ExpectServerHoldsThePage("after the page grew again");
}

TEST(SharedCanvas, ALargerCanvasGrowsThePage) {
  SharedEditor e;
  e.Join();
  e.net->waiting.push_back(CanvasSizeChanged{kAnn, 200, 600});
  e.Pass();
  EXPECT_EQ(e.ctx.page->Width(), 200);
  EXPECT_EQ(e.ctx.page->Rows(), 600);
  e.net->Draw(kAnn, {{199, 599, Ann('E')}});
  e.Pass();
  EXPECT_EQ(e.ctx.page->At(200, 600), Ann('E'));
  // A smaller one leaves the page as large as it is; the canvas is the part the page holds.
  e.net->waiting.push_back(CanvasSizeChanged{kAnn, 80, 25});
  e.Pass();
  EXPECT_EQ(e.ctx.page->Width(), 200);
  e.net->TakeSent();
  e.host.Extended(kScanCtrlEnd).Type("w");
  e.Pass();
  EXPECT_TRUE(e.net->TakeSent().empty()) << "a cell beyond the canvas went out";
}

}  // namespace
}  // namespace kolbrix
