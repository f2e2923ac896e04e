#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/canvas_document.h"
#include "page/cell.h"

namespace kolbrix {

// The collaboration protocol of the Moebius editor, which IcyDraw speaks too: every message is
// the JSON text {"type": action, "data": {...}} in one WebSocket text message. Positions count
// from 0; a cell is {code, fg, bg}: the code page 437 character, colours 0..15.
enum class CollabAction : int {
  kConnected = 0,
  kRefused = 1,
  kJoin = 2,
  kLeave = 3,
  kCursor = 4,
  kSelection = 5,
  kResizeSelection = 6,
  kOperation = 7,
  kHideCursor = 8,
  kDraw = 9,
  kChat = 10,
  kStatus = 11,
  kSauce = 12,
  kIceColors = 13,
  kUse9pxFont = 14,
  kChangeFont = 15,
  kSetCanvasSize = 16,
};

// What the others see of a user beside the nick.
enum class UserStatus : int { kActive = 0, kIdle = 1, kAway = 2, kWeb = 3 };

// One cell at a canvas position.
struct CellAt {
  int x = 0;
  int y = 0;
  Cell cell;
  friend bool operator==(const CellAt&, const CellAt&) = default;
};

// A client asks to join (CONNECTED from a client). A viewer gives no nick.
struct JoinRequest {
  std::optional<std::string> nick;
  std::string group;
  std::string pass;
};

struct CollabUser {
  int id = 0;
  std::optional<std::string> nick;  // none: a viewer
  std::string group;
  int status = int(UserStatus::kActive);
  friend bool operator==(const CollabUser&, const CollabUser&) = default;
};

// CHAT, and a line of the history a joining client is given (with the server's time in
// milliseconds since 1970; 0 in a CHAT).
struct ChatLine {
  int id = 0;
  std::string nick;
  std::string group;
  std::string text;
  int64_t time = 0;
  friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

// The server's answer to a join that it takes (CONNECTED from the server).
struct JoinAccepted {
  int id = 0;
  CanvasDocument document;
  std::vector<CollabUser> users;
  std::vector<ChatLine> chatHistory;
  int status = int(UserStatus::kActive);
};

// REFUSED. The peers send no data; a Kolbrix server says why ("password" or "full"), which
// the others ignore.
struct JoinRefused {
  std::string reason;
};

struct UserJoined {
  CollabUser user;
};
struct UserLeft {
  int id = 0;
};

// CURSOR, SELECTION or OPERATION: where a user's cursor, selection corner or floating block is.
struct CursorMoved {
  CollabAction kind = CollabAction::kCursor;
  int id = 0;
  int x = 0;
  int y = 0;
};
struct SelectionResized {
  int id = 0;
  int columns = 0;
  int rows = 0;
};
struct CursorHidden {
  int id = 0;
};
struct CellDrawn {
  int id = 0;
  CellAt at;
};
struct StatusChanged {
  int id = 0;
  int status = 0;
};
struct SauceChanged {
  int id = 0;
  std::string title, author, group, comments;
};
// ICE_COLORS or USE_9PX_FONT.
struct FlagChanged {
  CollabAction kind = CollabAction::kIceColors;
  int id = 0;
  bool value = false;
};
struct FontChanged {
  int id = 0;
  std::string fontName;
};
struct CanvasSizeChanged {
  int id = 0;
  int columns = 0;
  int rows = 0;
};

using CollabMessage =
    std::variant<JoinRequest, JoinAccepted, JoinRefused, UserJoined, UserLeft, CursorMoved,
                 SelectionResized, CursorHidden, CellDrawn, ChatLine, StatusChanged, SauceChanged,
                 FlagChanged, FontChanged, CanvasSizeChanged>;

CollabAction ActionOf(const CollabMessage& message);

// The message's text. Texts that are not UTF-8 have their bad bytes replaced.
std::string EncodeMessage(const CollabMessage& message);

// Why a text is not a message the receiver takes.
enum class DecodeProblem {
  kNone,
  kNotJson,
  kNotMessage,   // not an object with a numeric type and an object as data
  kUnknownType,  // a type this side does not take
  kBadFields,    // a field missing, of the wrong kind or out of range
};
struct DecodedMessage {
  std::optional<CollabMessage> message;
  DecodeProblem problem = DecodeProblem::kNone;
  int type = -1;  // the type the text gave, when it gave one
};

// Which end a text comes from: the two CONNECTED messages differ, and each end sends only some
// of the types.
enum class Sender { kClient, kServer };
DecodedMessage DecodeMessage(std::string_view text, Sender from);

const char* DecodeProblemName(DecodeProblem problem);

}  // namespace kolbrix
