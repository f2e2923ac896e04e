#include "core/status_line.h"

#include <filesystem>
#include <string>

#include "core/char_sets.h"
#include "core/remembered_files.h"
#include "core/unsaved_pages.h"
#include "state/window_view.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

// The character set's place on the status line, 37..78.
constexpr int kCaptionColumn = 37;
constexpr std::size_t kCaptionWidth = 42;
// The two halves of the autosave's warning take turns this long each.
constexpr int64_t kWarningTurnMicros = 2'000'000;

// A folder as a person reads it: the editor's own as "here", the home folder as ~.
std::string FolderText(const Context& ctx, const std::filesystem::path& folder) {
  if (folder == ctx.pc.dos.CurrentDirectory()) return "here";
  const std::string path = folder.string();
  const std::string home = ctx.pc.dos.Environment("HOME").value_or("");
  if (home.size() > 1 && path.compare(0, home.size(), home) == 0 &&
      (path.size() == home.size() || path[home.size()] == '/'))
    return "~" + path.substr(home.size());
  return path;
}

// While no folder takes the autosave's pages: that it cannot write, and where it tried, in
// turns where the character set stands. Empty while it writes.
std::string AutosaveWarning(const Context& ctx) {
  if (!ctx.autosave) return {};
  const auto failure = ctx.autosave->WriteFailure();
  if (!failure) return {};
  std::string text;
  if (ctx.pc.NowMicros() / kWarningTurnMicros % 2 == 0) {
    text = "Autosave cannot write: " + failure->error;
  } else {
    text = "Tried";
    for (const std::filesystem::path& folder : failure->folders)
      text += (text == "Tried" ? " " : ", ") + FolderText(ctx, folder);
  }
  if (text.size() > kCaptionWidth) text = text.substr(0, kCaptionWidth - 1) + "\xAF";
  return PadRight(text, kCaptionWidth);
}

}  // namespace

void DrawStatusLine(Context& ctx) {
  const EditorState& s = ctx.state;
  const int row = s.StatusRow();
  const int page = s.CursorPageRow();
  WaitRetrace(ctx);
  WriteAt(ctx, 36, row, "\xDD", 7, 0);
  if (const std::string warning = AutosaveWarning(ctx); !warning.empty()) {
    WriteAt(ctx, kCaptionColumn, row, warning, 12, 0);
  } else {
    WriteAt(ctx, kCaptionColumn, row, CharSetCaption(s.charSet), 3, 8);
  }
  WriteAt(ctx, 79, row, "\xDE", 7, 0);
  DrawPositionField(ctx, s.cursorColumn, page);
  WriteAt(ctx, 11, row, "Color", s.foreground, s.background);
  WriteAt(ctx, 17, row, s.dragMode ? "Atr" : "\xB2\xB1\xB0", s.foreground, s.background);
  DrawPageField(ctx);
}

void DrawPageField(Context& ctx) {
  if (ctx.state.rulerOn) return;
  WriteAt(ctx, 29, ctx.state.StatusRow(), "Page:" + IntText(ctx.state.pageNumber), 7, 0);
  // The blank after the page's number marks changes no file holds yet.
  WriteAt(ctx, 35, ctx.state.StatusRow(), CurrentPageChanged(ctx) ? "*" : " ", 15, 0);
}

namespace {

// Pages of today's size need at most "<80, 400>"; a wider or longer one needs room for
// "<1000, 10000>", which the ten columns before "Color" hold once the blank goes, and then the
// brackets.
bool WidePosition(const PageBuffer& page) { return page.Width() >= 100 || page.Rows() >= 1000; }

void DrawWidePositionField(Context& ctx, int column, int pageRow) {
  const int row = ctx.state.StatusRow();
  const std::string x = IntText2(column), y = IntText2(pageRow);
  std::string open = "<", comma = ", ", close = ">";
  if (x.size() + y.size() + 4 > 10) comma = ",";
  if (x.size() + y.size() + 3 > 10) open = close = "";
  int at = 1;
  const auto put = [&](const std::string& text, int foreground) {
    WriteAt(ctx, at, row, text, foreground, 0);
    at += int(text.size());
  };
  put(open, 8), put(x, 3), put(comma, 8), put(y, 3), put(close, 8);
  put(std::string(std::size_t(11 - at), ' '), 8);  // what a longer field left
}

}  // namespace

void DrawPositionField(Context& ctx, int column, int pageRow) {
  if (WidePosition(*ctx.page)) return DrawWidePositionField(ctx, column, pageRow);
  const int row = ctx.state.StatusRow();
  WriteAt(ctx, 1, row, "<", 8, 0);
  WriteAt(ctx, 2, row, IntText2(column), 3, 0);
  WriteAt(ctx, 4, row, ", ", 8, 0);
  WriteAt(ctx, 6, row, IntText2(pageRow), 3, 0);
  // From row 100 the number takes column 8; below it, "> " wipes the third digit's place.
  if (pageRow < 100) {
    WriteAt(ctx, 8, row, "> ", 8, 0);
  } else {
    WriteAt(ctx, 9, row, ">", 8, 0);
  }
}

void DrawIndicators(Context& ctx) {
  const int row = ctx.state.StatusRow();
  WriteAt(ctx, 21, row, InsertOn(ctx) ? "Ins" : "Ovr", 9, 0);
  WriteAt(ctx, 25, row, CapsOn(ctx) ? "Cap" : "   ", 9, 0);
}

// Across the window's columns, a dash for every page column in view and, at every tenth, its
// number of tens ending there: '1' over column 10, '12' over column 120. The view of the
// default page gives the 78 characters from '-' to '7' between the two half blocks.
void DrawRuler(Context& ctx) {
  const int row = ctx.state.StatusRow();
  const int columns = WindowColumns(ctx);
  std::string marks(std::size_t(columns - 2), '-');
  for (int c = 2; c < columns; ++c) {
    const int pageColumn = PageColumnOf(ctx, c);
    if (pageColumn % 10 != 0) continue;
    const std::string tens = std::to_string(pageColumn / 10);
    const int from = c - int(tens.size()) + 1;
    for (std::size_t i = 0; i < tens.size(); ++i)
      if (from + int(i) >= 2) marks[std::size_t(from + int(i) - 2)] = tens[i];
  }
  WriteAt(ctx, 1, row, "\xDD", 7, 0);
  WriteAt(ctx, 2, row, marks, 3, 8);
  WriteAt(ctx, columns, row, "\xDE", 7, 0);
}

void StatusRefresh(Context& ctx) {
  if (ctx.state.rulerOn) {
    DrawRuler(ctx);
  } else {
    DrawStatusLine(ctx);
  }
  FollowCursorSideways(ctx);
  GotoCell(ctx, CursorScreenColumn(ctx), ctx.state.cursorRow);
  ctx.state.keyChar = 0;
  ctx.state.keyScan = 0;
}

void ToggleRuler(Context& ctx) {
  ctx.state.rulerOn = !ctx.state.rulerOn;
  SetTextAttribute(ctx, 0x07);
  GotoCell(ctx, 1, ctx.state.StatusRow());
  if (!ctx.state.rulerOn) ClearToEndOfLine(ctx);
}

void ShowInfo(Context& ctx) {
  DrawInfo(ctx);
  while (!KeyWaiting(ctx)) WaitRetrace(ctx);
  FlushKeys(ctx);
}

void DrawInfo(Context& ctx) {
  const EditorState& s = ctx.state;
  const Cell cell = ctx.page->At(s.cursorColumn, s.CursorPageRow());
  GotoCell(ctx, 1, 1);
  WritePipe(ctx, "|13Ch|05ar|08acter        :|07 " + IntText2(cell.character) + " |01\x22|09");
  // The character goes out as console text: a control code acts instead of being shown.
  ConsoleWrite(ctx, cell.character);
  WritePipe(ctx, "|01\x22");
  GotoCell(ctx, 1, 2);
  WritePipe(ctx, "|13At|05tr|08ibute        :|07 " + IntText2(cell.attribute) + " ");
  SetTextAttribute(ctx, cell.attribute);
  ConsoleWrite(ctx, "Sample ");
  SetTextAttribute(ctx, 0x07);
  GotoCell(ctx, 1, 3);
  WritePipe(ctx, "|13Fo|05re|08ground       :|07 " + IntText2(s.foreground) + " (" +
                     HexText2(s.foreground) + " hex)");
  GotoCell(ctx, 1, 4);
  WritePipe(ctx, "|13Ba|05ck|08ground       :|07 " + IntText2(s.background) + " (" +
                     HexText2(s.background) + " hex)");
  GotoCell(ctx, 1, 5);
  WritePipe(ctx, "|13Bu|05ff|08er Position  :|07 (x" + IntText2(s.cursorColumn) + ", y" +
                     IntText2(s.CursorPageRow()) + ")");
  GotoCell(ctx, 1, 6);
  WritePipe(ctx, "|13Fu|05nc|08tion Key Set :|07 " + IntText2(s.charSet));
  GotoCell(ctx, 1, 7);
  WritePipe(ctx, "|13Cu|05rr|08ent Page #   :|07 " + IntText2(s.pageNumber));
  GotoCell(ctx, 1, 8);
  WritePipe(ctx, "|13Fi|05le|08 Name        :|07 ");
  // The file's name as console text: a bar in it is no colour code.
  const std::string name = CurrentPageFileName(ctx);
  ConsoleWrite(ctx, name.empty() ? "(none)" : name.substr(0, 55));
  if (CurrentPageChanged(ctx)) ConsoleWrite(ctx, " (changed)");
  GotoCell(ctx, 1, 9);
  WritePipe(ctx, "|13Pa|05ge|08 Size        :|07 " + std::to_string(ctx.page->Width()) + " x " +
                     std::to_string(ctx.page->Rows()));
}

}  // namespace kolbrix
