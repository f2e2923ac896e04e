/*
 * Holds the server's copy of a shared canvas and the clients connected to it. Receive decodes each
 * text; a client that has not joined may only send a join request, and a joined one's message goes
 * through Handle, where Apply checks it, puts it into the document and sets the sender's id,
 * before it is passed on to the others. Replies and closes go out through the outbox. A connection
 * must be announced with Open before its messages count, and Closed tells the others that it left.
 */
#include "net/collab_room.h"

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <utility>

#include "text/terminal_safe.h"

namespace kolbrix {

namespace {

// A few drops of one client are worth a line each; a flood of them is not.
constexpr int kLoggedDrops = 3;

// The lengths are mixed in because the shorter password is repeated: "abab" against "ab" matches
// in every byte, but 4 ^ 2 = 6 leaves a difference.
bool SamePassword(std::string_view given, std::string_view wanted) {
  // Every byte is compared, so the time taken does not tell how much of a guess was right.
  unsigned difference = unsigned(given.size() ^ wanted.size());
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= unsigned(uint8_t(given[i]) ^ uint8_t(wanted.empty() ? 0 : wanted[i % wanted.size()]));
  return difference == 0;
}

// A log line for a chat line or a nick of any length would make the log hard to read.
std::string Shortened(const std::string& text) {
  constexpr std::size_t kLogged = 300;
  if (text.size() <= kLogged) return text;
  std::size_t cut = kLogged;
  while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "...";
}

int64_t MillisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

CollabRoom::CollabRoom(CanvasDocument document, RoomSettings settings, RoomOutbox& outbox)
    : document_(std::move(document)), settings_(std::move(settings)), outbox_(outbox) {}

void CollabRoom::Open(ConnectionId connection, std::string address) {
  members_[connection].address = std::move(address);
}

void CollabRoom::Closed(ConnectionId connection) {
  const auto it = members_.find(connection);
  if (it == members_.end()) return;
  Member member = std::move(it->second);
  // Erased before the others are told, so Users() and the sending no longer see this member; the
  // moved copy serves the log line and the id.
  members_.erase(it);
  if (!member.joined) return;
  Log(Who(member) + " has left");
  SendToOthers(connection, UserLeft{member.user.id}, false);
}

int CollabRoom::Users() const {
  return int(std::count_if(members_.begin(), members_.end(),
                           [](const auto& entry) { return entry.second.joined; }));
}

void CollabRoom::Receive(ConnectionId connection, std::string_view text) {
  const auto it = members_.find(connection);
  if (it == members_.end()) return;
  Member& member = it->second;
  // Texts that still arrive after the room has asked for the close are ignored.
  if (member.closing) return;
  DecodedMessage decoded = DecodeMessage(text, Sender::kClient);
  // Built for readable messages as well, since a valid message that comes before the join is named
  // in the log too.
  const std::string what = std::string("a message ") + DecodeProblemName(decoded.problem) +
                           (decoded.type >= 0 ? " (type " + std::to_string(decoded.type) + ")" : "");
  // Text that is no message at all ends the connection, joined or not. A message that cannot be
  // used costs a joined client only that message, but closes one that has not joined.
  if (decoded.problem == DecodeProblem::kNotJson || decoded.problem == DecodeProblem::kNotMessage) {
    CloseFor(connection, member, what);
    return;
  }
  if (!member.joined) {
    if (decoded.message && std::holds_alternative<JoinRequest>(*decoded.message))
      Join(connection, member, std::get<JoinRequest>(std::move(*decoded.message)));
    else
      CloseFor(connection, member, what + " before joining");
    return;
  }
  if (!decoded.message) {
    Drop(connection, member, what);
    return;
  }
  Handle(connection, member, std::move(*decoded.message));
}

bool CollabRoom::Joined(ConnectionId connection) const {
  const auto it = members_.find(connection);
  return it != members_.end() && it->second.joined;
}

std::string CollabRoom::Describe(ConnectionId connection) const {
  const auto it = members_.find(connection);
  return it == members_.end() ? "a client" : Who(it->second);
}

void CollabRoom::Join(ConnectionId connection, Member& member, JoinRequest request) {
  const std::string nick = request.nick ? Shortened(*request.nick) : "a viewer";
  // Checked before the password, so during a lockout the right password is refused too, and the
  // client gets the same reason as for a wrong one. Such tries are not noted, so they do not
  // lengthen the lockout.
  if (LockedOut(member.address)) {
    Refuse(connection, member, "password", TerminalSafe(nick) + " was refused: too many wrong passwords");
    return;
  }
  if (!settings_.password.empty() && !SamePassword(request.pass, settings_.password)) {
    NoteWrongPassword(member.address);
    Refuse(connection, member, "password", TerminalSafe(nick) + " was refused: wrong password");
    return;
  }
  // Zero or less means no limit. The one joining is not counted yet, so with a limit of 5 the
  // sixth is refused.
  if (settings_.maxUsers > 0 && Users() >= settings_.maxUsers) {
    Refuse(connection, member, "full", TerminalSafe(nick) + " was refused: the server is full");
    return;
  }
  JoinAccepted accepted;
  accepted.id = nextId_++;
  // Gathered before this member is marked as joined, so the list holds only the others.
  for (const auto& [other, otherMember] : members_)
    if (otherMember.joined) accepted.users.push_back(otherMember.user);
  member.joined = true;
  member.user = CollabUser{accepted.id, request.nick, request.group,
                           int(request.nick ? UserStatus::kActive : UserStatus::kWeb)};
  accepted.status = member.user.status;
  // The peers give a viewer the picture only.
  if (request.nick) accepted.chatHistory.assign(chat_.begin(), chat_.end());
  accepted.document = document_;
  // The document goes out before any later change is passed on, so the new user can apply those
  // changes on top of it.
  SendTo(connection, accepted);
  Log(Who(member) + " has joined");
  SendToOthers(connection, UserJoined{member.user}, false);
}

void CollabRoom::Refuse(ConnectionId connection, Member& member, const char* reason,
                        const std::string& why) {
  Log(why + " (" + TerminalSafe(member.address) + ")");
  // The reason has to be sent before the close is asked for.
  SendTo(connection, JoinRefused{reason});
  member.closing = true;
  outbox_.Close(connection);
}

void CollabRoom::Handle(ConnectionId connection, Member& member, CollabMessage message) {
  if (std::holds_alternative<JoinRequest>(message)) {
    Drop(connection, member, "a second join");
    return;
  }
  // Apply comes before the sending because it also writes the sender's id into the message that
  // the others get.
  if (!Apply(member, message)) {
    Drop(connection, member, std::string("a message out of range (type ") +
                                 std::to_string(int(ActionOf(message))) + ")");
    return;
  }
  // Changes to the document go to viewers as well, so their picture stays true; chat, cursors and
  // status go only to users with a nick. A status also goes back to its sender.
  switch (ActionOf(message)) {
    case CollabAction::kDraw:
    case CollabAction::kSauce:
    case CollabAction::kIceColors:
    case CollabAction::kUse9pxFont:
    case CollabAction::kChangeFont:
    case CollabAction::kSetCanvasSize: SendToOthers(connection, message, true); break;
    case CollabAction::kStatus:
      SendTo(connection, message);
      SendToOthers(connection, message, false);
      break;
    default: SendToOthers(connection, message, false); break;
  }
}

// Checks a joined user's message against the document, sets the sender's id in it and applies
// it; false when it is to be dropped.
bool CollabRoom::Apply(Member& member, CollabMessage& message) {
  const int id = member.user.id;
  return std::visit(
      [&](auto& m) -> bool {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, CellDrawn>) {
          // Whatever id the client wrote is replaced, so nobody can act under another user's id.
          m.id = id;
          if (!document_.Holds(m.at.x, m.at.y)) return false;
          document_.Put(m.at.x, m.at.y, m.at.cell);
          // Counts changes to the document only: cells, SAUCE texts, flags, font and size, but not
          // chat, status or cursors.
          ++changes_;
        } else if constexpr (std::is_same_v<M, ChatLine>) {
          m.id = id;
          m.time = 0;
          // Moebius clients change their nick by chatting under the new one.
          member.user.nick = m.nick;
          member.user.group = m.group;
          Log(TerminalSafe(m.nick) + ": " + TerminalSafe(Shortened(m.text)));
          // The line passed on carries time 0; only the copy kept for later joins gets the clock's
          // time.
          ChatLine kept = m;
          kept.time = MillisecondsNow();
          chat_.push_back(std::move(kept));
          while (chat_.size() > settings_.chatHistory) chat_.pop_front();
        } else if constexpr (std::is_same_v<M, StatusChanged>) {
          m.id = id;
          member.user.status = m.status;
        } else if constexpr (std::is_same_v<M, SauceChanged>) {
          m.id = id;
          document_.title = m.title;
          document_.author = m.author;
          document_.group = m.group;
          document_.comments = m.comments;
          ++changes_;
        } else if constexpr (std::is_same_v<M, FlagChanged>) {
          m.id = id;
          (m.kind == CollabAction::kIceColors ? document_.iceColours : document_.use9pxFont) = m.value;
          ++changes_;
        } else if constexpr (std::is_same_v<M, FontChanged>) {
          m.id = id;
          document_.fontName = m.fontName;
          ++changes_;
        } else if constexpr (std::is_same_v<M, CanvasSizeChanged>) {
          m.id = id;
          // The size must pass the general limits and the room's own test before the document is
          // touched; a refused size is dropped like a cell outside the canvas.
          if (!CanvasSizeAllowed(m.columns, m.rows) || !settings_.canvasFits(m.columns, m.rows))
            return false;
          ResizeCanvas(document_, m.columns, m.rows);
          ++changes_;
          Log(Who(member) + " changed the canvas to " + std::to_string(m.columns) + " x " +
              std::to_string(m.rows));
        } else if constexpr (std::is_same_v<M, CursorMoved> || std::is_same_v<M, SelectionResized> ||
                             std::is_same_v<M, CursorHidden>) {
          // Only passed on: nothing is stored, and the position is not checked against the canvas.
          m.id = id;
        } else {
          // What only a server sends.
          return false;
        }
        return true;
      },
      message);
}

void CollabRoom::Drop(ConnectionId, Member& member, const std::string& why) {
  // Each client's first three drops are logged and the rest pass in silence; the connection stays
  // open.
  if (member.droppedMessages++ < kLoggedDrops) Log("dropped " + why + " from " + Who(member));
}

// Unlike Refuse, this tells the client nothing before the close.
void CollabRoom::CloseFor(ConnectionId connection, Member& member, const std::string& why) {
  Log("closed " + Who(member) + ": " + why);
  member.closing = true;
  outbox_.Close(connection);
}

// Encoded once, with the same text shared by every receiver. Connections that have not joined get
// nothing.
void CollabRoom::SendToOthers(ConnectionId except, const CollabMessage& message, bool viewers) {
  auto text = std::make_shared<const std::string>(EncodeMessage(message));
  for (const auto& [connection, member] : members_)
    if (connection != except && member.joined && (viewers || member.user.nick))
      outbox_.Send(connection, text);
}

void CollabRoom::SendTo(ConnectionId to, const CollabMessage& message) {
  outbox_.Send(to, std::make_shared<const std::string>(EncodeMessage(message)));
}

// Counts the wrong tries from an address within the lockout time and forgets older ones. With 3
// tries and 60 seconds, wrong ones at 0, 10 and 20 seconds lock the address until just after 60,
// when the first drops out and two are left.
bool CollabRoom::LockedOut(const std::string& address) {
  const auto it = wrongPasswords_.find(address);
  if (it == wrongPasswords_.end()) return false;
  const auto since = settings_.clock() - settings_.passwordLockout;
  std::erase_if(it->second, [&](auto time) { return time < since; });
  // An emptied entry is erased, so each list in the map has at least one time in it;
  // NoteWrongPassword relies on that when it calls back().
  if (it->second.empty()) {
    wrongPasswords_.erase(it);
    return false;
  }
  return int(it->second.size()) >= settings_.passwordTries;
}

void CollabRoom::NoteWrongPassword(const std::string& address) {
  // Tries from many addresses would otherwise be kept for ever.
  constexpr std::size_t kKeptAddresses = 4096;
  if (wrongPasswords_.size() >= kKeptAddresses) {
    const auto since = settings_.clock() - settings_.passwordLockout;
    // Times are added in order, so the last is the newest: if it is too old, nothing in the entry
    // counts any more. If every address is still recent, one entry makes room, which keeps the map
    // to kKeptAddresses.
    std::erase_if(wrongPasswords_, [&](const auto& entry) { return entry.second.back() < since; });
    if (wrongPasswords_.size() >= kKeptAddresses) wrongPasswords_.erase(wrongPasswords_.begin());
  }
  wrongPasswords_[address].push_back(settings_.clock());
}

void CollabRoom::Log(const std::string& line) const {
  // Without a log function the room runs silently.
  if (settings_.log) settings_.log(line);
}

std::string CollabRoom::Who(const Member& member) const {
  const std::string address = "(" + TerminalSafe(member.address) + ")";
  // Before the join there is no nick to show, so the address alone tells clients apart.
  if (!member.joined) return "a client " + address;
  const std::string name = member.user.nick ? TerminalSafe(Shortened(*member.user.nick)) : "a viewer";
  return name + " " + address;
}

}  // namespace kolbrix
