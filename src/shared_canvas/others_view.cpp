// What the person sees of the others: their cursors in the window, the notes on the status
// line, and the users and the chat on the information screen.
#include <algorithm>

#include "core/status_line.h"
#include "net/wire_text.h"
#include "pc/scan_codes.h"
#include "shared_canvas/shared_canvas.h"
#include "state/window_view.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

// The bright backgrounds another user's cursor is marked in, one per user by id: the cell's
// character shows in black on it, so the mark never hides what is drawn there.
constexpr uint8_t kMarkColours[] = {10, 11, 13, 14, 12, 9, 15};
// The status line's part for the notes: the function-key caption's place and its two ends.
constexpr int kNoteColumn = 36;
constexpr int kNoteLength = 44;
// Where the connection's mark goes: the one column the status line never writes at its end.
constexpr int kMarkColumn = 80;

std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, length); }

uint8_t MarkColour(int id) { return kMarkColours[std::size_t(id) % std::size(kMarkColours)]; }

}  // namespace

void SharedCanvas::DrawCursors(Context& ctx) const {
  if (!OnPage(ctx)) return;
  const EditorState& s = ctx.state;
  Cell* screen = ScreenCells(ctx);
  for (const auto& [id, user] : others_) {
    if (!user.cursorShown) continue;
    const int column = user.x + 1, row = user.y + 1;
    const int screenColumn = ScreenColumnOf(ctx, column);
    if (column > ctx.page->Width() || screenColumn < 1 || screenColumn > ShownColumns(ctx) ||
        row < s.topRow || row >= s.topRow + s.editRows || row > ctx.page->Rows())
      continue;
    Cell& cell = screen[std::size_t(row - s.topRow) * s.screenColumns + std::size_t(screenColumn - 1)];
    cell.attribute = uint8_t(MarkColour(id) << 4);
  }
}

void SharedCanvas::DrawNotes(Context& ctx) const {
  const int row = ctx.state.StatusRow();
  const int mark = joined_ && connected_ ? 10 : refused_ || joined_ ? 12 : 14;
  WriteAt(ctx, kMarkColumn, row, "\xFE", mark, 0);
  const std::string note = Note(ctx);
  if (!note.empty())
    WriteAt(ctx, kNoteColumn, row, PadRight(Cut(note, kNoteLength), kNoteLength), 15, 1);
}

void SharedCanvas::DrawInfo(Context& ctx, int firstRow, int lastRow, int chatBack) const {
  auto line = [&](int row, const std::string& label, const std::string& text, int colour) {
    if (row > lastRow) return;
    WriteAt(ctx, 1, row, PadRight(label, 16), 8, 0);
    WriteAt(ctx, 17, row, PadRight(Cut(text, 64), 64), colour, 0);
  };
  const std::string state = !joined_    ? (refused_ ? "refused" : "not joined yet")
                            : connected_ ? "joined as " + nick_
                                         : "connection lost, trying again";
  line(firstRow, "Shared canvas :", where_ + " (" + state + ")", 7);
  std::string names;
  for (const auto& [id, user] : others_) {
    if (!names.empty()) names += ", ";
    names += user.nick;
    if (user.cursorShown)
      names += " (x" + IntText2(user.x + 1) + ", y" + IntText2(user.y + 1) + ")";
  }
  line(firstRow + 1, "Others        :", names.empty() ? "nobody" : names, 7);
  // What the canvas says of how it is shown; the editor shows bright backgrounds and 8-pixel
  // letters whatever it says.
  std::string look = std::to_string(columns_) + " x " + std::to_string(rows_);
  look += iceColours_ ? ", iCE colours" : ", blinking";
  look += use9pxFont_ ? ", 9-pixel letters" : ", 8-pixel letters";
  if (!fontName_.empty()) look += ", " + WireTextToCp437(fontName_);
  line(firstRow + 2, "Canvas        :", joined_ ? look : "not yet known", 7);
  // The newest chat at the bottom; chatBack lines further back when scrolled.
  const int rows = lastRow - (firstRow + 3) + 1;
  const int end = std::max(0, int(chat_.size()) - chatBack);
  const int start = std::max(0, end - rows);
  int row = firstRow + 3;
  for (int i = start; i < end; ++i, ++row) {
    const ChatEntry& entry = chat_[std::size_t(i)];
    const std::string nick = Cut(entry.nick, 24) + ": ";
    WriteAt(ctx, 1, row, nick, 11, 0);
    WriteAt(ctx, int(nick.size()) + 1, row, PadRight(Cut(entry.text, 80 - nick.size()), 80 - nick.size()), 7, 0);
  }
  for (; row <= lastRow; ++row) WriteAt(ctx, 1, row, std::string(80, ' '), 7, 0);
}

void ShowInfoWithCanvas(Context& ctx) {
  DrawInfo(ctx);
  SharedCanvas* shared = ctx.sharedCanvas;
  if (!shared) {
    while (!KeyWaiting(ctx)) WaitRetrace(ctx);
    FlushKeys(ctx);
    return;
  }
  // Up, Down, PgUp and PgDn scroll the chat; any other key returns. What comes in meanwhile
  // shows as it comes.
  // Below the information's own nine lines: the canvas, the others, its look, and the chat.
  const int first = 10, last = ctx.state.editRows, page = std::max(1, last - (first + 3) + 1);
  int back = 0;
  for (;;) {
    shared->DrawInfo(ctx, first, last, back);
    while (!KeyWaiting(ctx)) {
      const int lines = shared->ChatLines();
      WaitRetrace(ctx);
      shared->BeginPass(ctx);
      if (shared->ChatLines() != lines) shared->DrawInfo(ctx, first, last, back);
    }
    const KeyCode key = ReadKeyCode(ctx);
    const int most = std::max(0, shared->ChatLines() - page);
    if (key == ExtendedKey(kScanUp)) back = std::min(back + 1, most);
    else if (key == ExtendedKey(kScanPgUp)) back = std::min(back + page, most);
    else if (key == ExtendedKey(kScanDown)) back = std::max(back - 1, 0);
    else if (key == ExtendedKey(kScanPgDn)) back = std::max(back - page, 0);
    else break;
  }
  FlushKeys(ctx);
}

}  // namespace kolbrix
