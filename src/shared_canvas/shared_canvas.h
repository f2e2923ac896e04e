#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "net/cell_authors.h"
#include "net/collab_client.h"
#include "page/sauce_defaults.h"
#include "shared_canvas/canvas_link.h"
#include "state/context.h"

namespace kolbrix {

// Another user on the canvas, as this side knows them.
struct OtherUser {
  std::string nick;  // code page 437, fit to show
  bool cursorShown = false;
  int x = 0, y = 0;  // their cursor, from 0
};

// A line of the chat, as the information screen lists it (code page 437).
struct ChatEntry {
  std::string nick;
  std::string text;
};

// One page of the editor shared as a collaboration canvas: the editing loop hands it the page
// after every pass, and it hands the page what the others drew. It keeps the canvas as this side
// last saw it, so that every change to the page, by whatever command, shows as the cells that
// differ, and goes to the server as those cells; cells from the others are put on the page and
// into that copy at once, so they never count as this user's. Undoing a step puts back only the
// cells that still hold this user's work (CellAuthors); the others' stay.
// The page grows to hold the canvas when it comes (up to the largest page); what the page holds
// of it is the part both have, and the cells of the canvas beyond the page are kept in the copy,
// so that a page made larger again shows them.
class SharedCanvas {
 public:
  // Shares the current page over the link.
  SharedCanvas(Context& ctx, SharedLink link);
  ~SharedCanvas();
  SharedCanvas(const SharedCanvas&) = delete;
  SharedCanvas& operator=(const SharedCanvas&) = delete;

  // The start of a pass of the editing loop: what came from the network goes on the page.
  void BeginPass(Context& ctx);
  // The end of a pass: the cells the pass changed go out, an undo keeps the others' cells.
  void EndPass(Context& ctx);
  // Ends the connection (and a server run from here); what went wrong with the server's last
  // save, empty when nothing did.
  std::string Close();

  // After the window is drawn: the others' cursors in view, as marked cells.
  void DrawCursors(Context& ctx) const;
  // After the status line: a note of the last few seconds, and the connection's mark.
  void DrawNotes(Context& ctx) const;

  // Ctrl-T: a line of chat; after a refusal for the password, the password.
  void ChatCommand(Context& ctx);
  // The lines the information screen adds, below its own.
  void DrawInfo(Context& ctx, int firstRow, int lastRow, int chatBack) const;
  int ChatLines() const { return int(chat_.size()); }

  // The note on the status line now; empty when none.
  std::string Note(const Context& ctx) const;

  // How long a note stays on the status line.
  static constexpr int64_t kNoteMicros = 6'000'000;
  static constexpr std::size_t kChatKept = 500;

 private:
  using Key = uint64_t;
  static Key KeyOf(int x, int y) { return Key(uint32_t(y)) << 32 | uint32_t(x); }
  static CellPlace PlaceOf(Key key) { return {int(key & 0xFFFFFFFF), int(key >> 32)}; }

  // The events, one kind each (canvas_events.cpp).
  void Apply(Context& ctx, Joined& joined);
  void Apply(Context& ctx, Refused& refused);
  void Apply(Context& ctx, ConnectionLost& lost);
  void Apply(Context& ctx, CellsDrawn& drawn);
  void Apply(Context& ctx, UserJoined& joined);
  void Apply(Context& ctx, UserGone& gone);
  void Apply(Context& ctx, OtherCursor& cursor);
  void Apply(Context& ctx, CursorHidden& hidden);
  void Apply(Context& ctx, ChatLine& line);
  void Apply(Context& ctx, SauceChanged& sauce);
  void Apply(Context& ctx, CanvasSizeChanged& size);
  void Apply(Context& ctx, FlagChanged& flag);
  void Apply(Context& ctx, FontChanged& font);
  template <class Ignored>
  void Apply(Context&, Ignored&) {}

  // The part of the canvas the page holds: the columns and rows both have.
  int RegionColumns() const;
  int RegionRows() const;
  bool InRegion(int x, int y) const { return x >= 0 && y >= 0 && x < RegionColumns() && y < RegionRows(); }
  bool InCanvas(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
  Cell& Seen(int x, int y) { return seen_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)]; }
  bool OnPage(const Context& ctx) const { return ctx.state.pageNumber == page_; }
  // A cell from the canvas onto the page and into the copy, as no change of this user's;
  // whether the page had another.
  bool PutFromCanvas(Context& ctx, int x, int y, Cell cell);
  void MarkChanged(Context& ctx);
  // The copy (and the page, when it is in the buffer) become the document's canvas.
  void TakeCanvas(Context& ctx, const CanvasDocument& document, bool changed = false);
  void TakeSauce(Context& ctx, const std::string& title, const std::string& author,
                 const std::string& group, const std::string& comments);
  // Leaving and coming back to the shared page (another page was in the buffer meanwhile).
  void FollowPageSwitch(Context& ctx);
  // The page, when in the buffer, grows to hold a canvas of that size, as far as a page can.
  void FitPageToCanvas(Context& ctx, int columns, int rows);
  // The page's size as the buffer has it now: cells that came into the part the page holds
  // take the canvas's, unless they hold something (a picture loaded in their place).
  void FollowPageSize(Context& ctx);
  void SayNote(const Context& ctx, std::string text);
  void AskPassword(Context& ctx);

  // This pass's own changes (own_changes.cpp).
  std::vector<Key> ChangedCells(const Context& ctx);
  void CreditChanges(const Context& ctx, const std::vector<Key>& changed, uint64_t undoTop);
  bool KeepOthersCells(Context& ctx, std::vector<Key>& changed, uint64_t undoTop, uint64_t redoTop);
  void ForgetDroppedSteps(const Context& ctx);
  void Send(Context& ctx, const std::vector<Key>& changed);
  void SendCursorAndSauce(Context& ctx);

  std::unique_ptr<CanvasLink> link_;
  std::string where_;
  std::string nick_;
  int page_ = 1;
  bool away_ = false;  // another page is in the buffer
  bool joined_ = false;
  bool connected_ = false;
  bool refused_ = false;
  std::string refusal_;
  int id_ = 0;
  int columns_ = kPageColumns, rows_ = kPictureRows;  // the canvas
  int pageColumns_ = kPageColumns, pageRows_ = kPictureRows;  // the page, as last in the buffer
  std::vector<Cell> seen_;  // the canvas, columns_ a row, as last seen or sent
  // Changed before the first join: they go on the server's canvas when it comes.
  std::unordered_map<Key, Cell> unsent_;

  CellAuthors authors_;
  uint64_t lastSequence_ = 0;  // the newest step the history had at the end of a pass
  uint64_t undoTop_ = 0, redoTop_ = 0;  // the history at the start of the pass
  std::set<uint64_t> ownSteps_;
  std::vector<uint64_t> undone_;  // the redo steps, the next one last

  std::map<int, OtherUser> others_;
  std::deque<ChatEntry> chat_;
  std::string note_;
  int64_t noteUntil_ = 0;
  SauceDefaults sauce_;  // as the page's row 0 held it when last seen
  std::string comments_;
  bool iceColours_ = false, use9pxFont_ = false;
  std::string fontName_;
  int sentX_ = -1, sentY_ = -1;
};

// What the editing loop and the dispatch table call; each does nothing without a shared canvas.
void SharedCanvasBeginPass(Context& ctx);
void SharedCanvasEndPass(Context& ctx);
void DrawSharedCursors(Context& ctx);
void DrawSharedNotes(Context& ctx);
// Ctrl-T; a short beep when no canvas is shared.
void ChatCommand(Context& ctx);
// ALT-O: the information screen, with the canvas's users and chat below its own lines.
void ShowInfoWithCanvas(Context& ctx);

}  // namespace kolbrix
