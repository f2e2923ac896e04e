// What the network's events do to the shared page and to what this side knows of the others.
#include <algorithm>

#include "net/wire_text.h"
#include "shared_canvas/shared_canvas.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {

// What the page's row 0 keeps of the texts: the SAUCE record's fields, cut to their lengths.
SauceDefaults FitSauce(const std::string& title, const std::string& author, const std::string& group) {
  auto fit = [](const std::string& wire, std::size_t length) {
    std::string text = WireTextToCp437(wire);
    text = text.substr(0, std::min(text.find('\0'), length));
    return text;
  };
  return {fit(title, 35), fit(author, 20), fit(group, 20)};
}

// A nick as the screen shows it: code page 437, no control codes, not longer than a field.
std::string ShownNick(const std::optional<std::string>& nick) {
  if (!nick) return "(viewer)";
  std::string shown = WireTextToCp437(*nick).substr(0, 24);
  return shown.empty() ? "(no name)" : shown;
}

std::string OthersHere(std::size_t count) {
  if (count == 0) return "nobody else here";
  return std::to_string(count) + (count == 1 ? " other here" : " others here");
}

}  // namespace

// The page holds no file's picture after it, unless the canvas brought nothing new.
void SharedCanvas::TakeCanvas(Context& ctx, const CanvasDocument& document, bool changed) {
  const std::vector<Cell> before = std::move(seen_);
  const int beforeColumns = columns_, beforeRows = rows_;
  columns_ = document.Columns();
  rows_ = document.Rows();
  FitPageToCanvas(ctx, columns_, rows_);
  seen_.assign(std::size_t(columns_) * std::size_t(rows_), kBlankCell);
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < columns_; ++x) {
      // Away from the page, the copy as it was is what the page will hold again.
      if (!OnPage(ctx) && x < beforeColumns && y < beforeRows)
        Seen(x, y) = before[std::size_t(y) * std::size_t(beforeColumns) + std::size_t(x)];
      changed = PutFromCanvas(ctx, x, y, document.At(x, y)) || changed;
    }
  if (changed) MarkChanged(ctx);
}

void SharedCanvas::TakeSauce(Context& ctx, const std::string& title, const std::string& author,
                             const std::string& group, const std::string& comments) {
  sauce_ = FitSauce(title, author, group);
  comments_ = comments;
  if (OnPage(ctx)) WriteSauceDefaults(*ctx.page, sauce_);
}

void SharedCanvas::Apply(Context& ctx, Joined& joined) {
  connected_ = true;
  refused_ = false;
  id_ = joined.id;
  others_.clear();
  for (const CollabUser& user : joined.users)
    if (user.id != id_) others_[user.id] = OtherUser{ShownNick(user.nick)};
  chat_.clear();
  for (const ChatLine& line : joined.chatHistory)
    chat_.push_back({ShownNick(line.nick), WireTextToCp437(line.text)});
  while (chat_.size() > kChatKept) chat_.pop_front();

  const CanvasDocument& document = joined.document;
  if (!joined.again) {
    joined_ = true;
    // The page becomes the canvas; what this user drew before the join goes on top of it, and
    // to the others. Nothing from before the join is undone on the canvas.
    bool blanked = false;
    if (OnPage(ctx)) {
      FitPageToCanvas(ctx, document.Columns(), document.Rows());
      for (int row = 1; row <= ctx.page->Rows(); ++row)
        for (int column = 1; column <= ctx.page->Width(); ++column) {
          if (unsent_.contains(KeyOf(column - 1, row - 1))) continue;
          Cell& cell = ctx.page->At(column, row);
          blanked = blanked || cell != kBlankCell;
          cell = kBlankCell;
        }
    }
    TakeCanvas(ctx, document, blanked);
    std::vector<CellAt> mine;
    for (const auto& [key, cell] : unsent_) {
      const CellPlace place = PlaceOf(key);
      if (!InRegion(place.x, place.y)) continue;
      PutFromCanvas(ctx, place.x, place.y, cell);
      mine.push_back({place.x, place.y, cell});
    }
    unsent_.clear();
    if (!mine.empty()) link_->SendCells(std::move(mine));
    ctx.undo.Of(page_).Clear();
    authors_ = CellAuthors();
    ownSteps_.clear();
    undone_.clear();
    ctx.colours.workingPalette = DacPaletteOf(document.palette, ctx.colours.workingPalette);
    ApplyWorkingPalette(ctx);
    TakeSauce(ctx, document.title, document.author, document.group, document.comments);
    iceColours_ = document.iceColours;
    use9pxFont_ = document.use9pxFont;
    fontName_ = document.fontName;
    sentX_ = sentY_ = -1;
    SayNote(ctx, "Joined as " + nick_ + ": " + OthersHere(others_.size()));
    return;
  }
  // Back after a lost connection: the others' work meanwhile comes in, and this user's cells
  // that someone changed meanwhile are theirs now.
  std::vector<CellPlace> theirs;
  if (joined.sizeChanged) {
    TakeCanvas(ctx, document);
  } else {
    bool changed = false;
    for (const CellAt& at : joined.changed) {
      changed = PutFromCanvas(ctx, at.x, at.y, at.cell) || changed;
      theirs.push_back({at.x, at.y});
    }
    if (changed) MarkChanged(ctx);
  }
  authors_.OthersWrote(theirs);
  TakeSauce(ctx, document.title, document.author, document.group, document.comments);
  std::string note = "Back on the server";
  if (joined.resent > 0) note += ": " + std::to_string(joined.resent) + " sent again";
  if (joined.takenByOthers > 0) note += ", " + std::to_string(joined.takenByOthers) + " taken";
  SayNote(ctx, note);
}

void SharedCanvas::Apply(Context& ctx, Refused& refused) {
  connected_ = false;
  refused_ = true;
  refusal_ = refused.reason;
  if (refused.reason == "full") {
    SayNote(ctx, "The server is full: the page stays here");
    return;
  }
  // The peers say no more than no: a password is what they refuse for.
  AskPassword(ctx);
}

void SharedCanvas::Apply(Context& ctx, ConnectionLost& lost) {
  const bool wasConnected = connected_;
  connected_ = false;
  const auto seconds = std::max<long long>(1, (lost.retryIn.count() + 999) / 1000);
  if (wasConnected || !joined_)
    SayNote(ctx, std::string(joined_ ? "Connection lost" : "No connection") + ": again in " +
                     std::to_string(seconds) + " s, changes kept");
  others_.clear();
}

void SharedCanvas::Apply(Context& ctx, CellsDrawn& drawn) {
  std::vector<CellPlace> places;
  places.reserve(drawn.cells.size());
  bool changed = false;
  for (const CellAt& at : drawn.cells) {
    if (!InCanvas(at.x, at.y)) continue;
    changed = PutFromCanvas(ctx, at.x, at.y, at.cell) || changed;
    places.push_back({at.x, at.y});
  }
  if (changed) MarkChanged(ctx);
  if (places.empty()) return;
  // The server keeps one of this user's cells that came after another user's: still this user's.
  if (drawn.id != id_) authors_.OthersWrote(places);
}

void SharedCanvas::Apply(Context& ctx, UserJoined& joined) {
  if (joined.user.id == id_) return;
  OtherUser& user = others_[joined.user.id];
  user.nick = ShownNick(joined.user.nick);
  if (joined.user.nick) SayNote(ctx, user.nick + " joined");
}

void SharedCanvas::Apply(Context& ctx, UserGone& gone) {
  const auto it = others_.find(gone.user.id);
  if (it == others_.end()) return;
  SayNote(ctx, it->second.nick + " left");
  others_.erase(it);
}

void SharedCanvas::Apply(Context&, OtherCursor& cursor) {
  if (cursor.id == id_) return;
  OtherUser& user = others_[cursor.id];
  if (!cursor.nick.empty()) user.nick = ShownNick(cursor.nick);
  user.cursorShown = true;
  user.x = cursor.x, user.y = cursor.y;
}

void SharedCanvas::Apply(Context&, CursorHidden& hidden) {
  if (const auto it = others_.find(hidden.id); it != others_.end()) it->second.cursorShown = false;
}

void SharedCanvas::Apply(Context& ctx, ChatLine& line) {
  if (line.id == id_) return;  // this user's own lines are in the chat since they were said
  const std::string nick = ShownNick(line.nick);
  if (const auto it = others_.find(line.id); it != others_.end()) it->second.nick = nick;
  chat_.push_back({nick, WireTextToCp437(line.text)});
  while (chat_.size() > kChatKept) chat_.pop_front();
  SayNote(ctx, nick + ": " + chat_.back().text);
}

void SharedCanvas::Apply(Context& ctx, SauceChanged& sauce) {
  TakeSauce(ctx, sauce.title, sauce.author, sauce.group, sauce.comments);
}

void SharedCanvas::Apply(Context& ctx, CanvasSizeChanged& size) {
  if (!CanvasSizeAllowed(size.columns, size.rows)) return;
  // The cells both sizes hold stay; new ones are blank.
  std::vector<Cell> kept = std::move(seen_);
  const int oldColumns = columns_, oldRows = rows_;
  columns_ = size.columns, rows_ = size.rows;
  FitPageToCanvas(ctx, columns_, rows_);
  bool changed = false;
  seen_.assign(std::size_t(columns_) * std::size_t(rows_), kBlankCell);
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < columns_; ++x) {
      const bool old = x < oldColumns && y < oldRows;
      const Cell cell = old ? kept[std::size_t(y) * std::size_t(oldColumns) + std::size_t(x)] : kBlankCell;
      Seen(x, y) = cell;  // what the page holds again when it comes back
      changed = PutFromCanvas(ctx, x, y, cell) || changed;
    }
  if (changed) MarkChanged(ctx);
  SayNote(ctx, "The canvas is now " + std::to_string(size.columns) + " x " +
                   std::to_string(size.rows));
}

void SharedCanvas::Apply(Context&, FlagChanged& flag) {
  (flag.kind == CollabAction::kIceColors ? iceColours_ : use9pxFont_) = flag.value;
}

void SharedCanvas::Apply(Context&, FontChanged& font) { fontName_ = font.fontName; }

}  // namespace kolbrix
