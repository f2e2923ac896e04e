#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/canvas_document.h"
#include "net/protocol.h"

namespace kolbrix {

struct JoinOptions {
  std::string url;  // ws://HOST[:PORT]/PATH or wss://...
  std::string nick;
  std::string group;
  // Kept in memory only: never logged, shown or written anywhere.
  std::string password;
  // Certificates trusted beside the system's store for wss:// (a PEM file); empty: the store.
  std::string extraCertificates;
  // The waits between tries after a lost connection double from the first to the longest.
  std::chrono::milliseconds firstRetry{500};
  std::chrono::milliseconds longestRetry{30000};
  // The longest message taken from a server; the document of a join is the longest.
  std::size_t maxMessageBytes = std::size_t(64) << 20;
  // Called on the network thread when an event comes into an empty queue, for a loop that
  // sleeps until there is something to do; it may take the events at once.
  std::function<void()> wake;
};

// The events a client hands to the editor's loop, in the order they happened.

// The join took: the canvas as the server has it. After a lost connection (`again`), the
// canvas holds this user's changes made meanwhile too, and `changed` lists the cells where it
// differs from what this side had (all of it when the size changed, which `changed` then does
// not list); of the changes made meanwhile, `resent` went to the server now and
// `takenByOthers` had been changed by someone else, and stay theirs.
struct Joined {
  int id = 0;
  CanvasDocument document;
  std::vector<CollabUser> users;
  std::vector<ChatLine> chatHistory;
  bool again = false;
  bool sizeChanged = false;
  std::vector<CellAt> changed;
  int resent = 0;
  int takenByOthers = 0;
};
// The server refused the join (reason "password", "full" or none); no more tries until Retry.
struct Refused {
  std::string reason;
};
// The connection is gone; the next try is in `retryIn`. Changes go on being kept.
struct ConnectionLost {
  std::string reason;
  std::chrono::milliseconds retryIn{0};
};
// Cells another user drew (or, with this user's id, a cell of this user's that the server will
// hold although another user's came in between).
struct CellsDrawn {
  int id = 0;
  std::vector<CellAt> cells;
};

// Another user's cursor (CURSOR), selection corner (SELECTION) or floating block (OPERATION)
// moved; the nick is the one they last joined or chatted under.
struct OtherCursor {
  int id = 0;
  std::string nick;
  CollabAction kind = CollabAction::kCursor;
  int x = 0;
  int y = 0;
};
// A user left.
struct UserGone {
  CollabUser user;
};

using ClientEvent =
    std::variant<Joined, Refused, ConnectionLost, CellsDrawn, UserJoined, UserGone, OtherCursor,
                 SelectionResized, CursorHidden, ChatLine, StatusChanged, SauceChanged,
                 FlagChanged, FontChanged, CanvasSizeChanged>;

// A client of a collaboration server. Its network runs on a thread of its own, so a slow or
// lost network never holds up the caller; every call returns at once and may come from any
// thread, and events wait in a queue until the caller takes them. A lost connection is tried
// again with growing waits, and on return the cells changed meanwhile are sent (those someone
// else changed meanwhile stay theirs).
class CollabClient {
 public:
  explicit CollabClient(JoinOptions options);
  ~CollabClient();  // ends the connection and the thread
  CollabClient(const CollabClient&) = delete;
  CollabClient& operator=(const CollabClient&) = delete;

  // Nothing when the URL is not a ws:// or wss:// one.
  static std::optional<std::string> CheckUrl(const std::string& url);

  void Start();
  // After Refused: tries again with another password.
  void Retry(std::string password);

  // The user changed these cells (x, y from 0, the values they now hold), by any command. Cells
  // outside the canvas are left out. Before the first Joined nothing is sent.
  void SendCells(std::vector<CellAt> cells);
  void SendCursor(int x, int y);
  void HideCursor();
  void SendChat(std::string text);  // UTF-8
  void SendSauce(std::string title, std::string author, std::string group, std::string comments);
  void SetIceColours(bool on);
  void SetUse9pxFont(bool on);
  void ChangeFont(std::string fontName);
  void SetCanvasSize(int columns, int rows);

  // The next event, if one waits.
  std::optional<ClientEvent> TakeEvent();
  // Every event waiting.
  std::vector<ClientEvent> TakeEvents();
  // The next event, waiting for one at most `timeout`.
  std::optional<ClientEvent> WaitEvent(std::chrono::milliseconds timeout);

  class Network;

 private:
  std::unique_ptr<Network> network_;
};

}  // namespace kolbrix
