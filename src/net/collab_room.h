#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/canvas_document.h"
#include "net/protocol.h"

namespace kolbrix {

// A connection to the server, as the room tells them apart.
using ConnectionId = uint64_t;

// What the room has the network do.
class RoomOutbox {
 public:
  virtual ~RoomOutbox() = default;
  // Queues a message for the connection.
  virtual void Send(ConnectionId to, std::shared_ptr<const std::string> text) = 0;
  // Closes the connection once what is queued for it has gone.
  virtual void Close(ConnectionId connection) = 0;
};

struct RoomSettings {
  std::string password;  // empty: anyone may join
  int maxUsers = 0;      // 0: no limit
  // Whether the server's file can keep a canvas of that size.
  std::function<bool(int columns, int rows)> canvasFits = CanvasSizeAllowed;
  std::size_t chatHistory = 32;
  // A source of wrong passwords is turned away for a while.
  int passwordTries = 5;
  std::chrono::seconds passwordLockout{600};
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
  // One line of the server's log, already fit for a terminal; none when null.
  std::function<void(const std::string&)> log;
};

// The server's side of the protocol without the network: the document, who is in, the chat
// history, and what each message a connection sends does. It takes no message on trust: a text
// that is not a message closes the connection (as does anything but a join before one), and a
// message with fields out of range, of a type it does not take or with a cell outside the
// canvas is dropped; neither touches the others or the picture.
class CollabRoom {
 public:
  CollabRoom(CanvasDocument document, RoomSettings settings, RoomOutbox& outbox);

  void Open(ConnectionId connection, std::string address);
  // The others hear that a user left.
  void Closed(ConnectionId connection);
  void Receive(ConnectionId connection, std::string_view text);

  const CanvasDocument& Document() const { return document_; }
  // Counts every change to the document; a saver compares it with the one it saved.
  uint64_t Changes() const { return changes_; }
  int Users() const;
  bool Joined(ConnectionId connection) const;
  // "nick (address)" for the log, fit for a terminal.
  std::string Describe(ConnectionId connection) const;

 private:
  struct Member {
    std::string address;
    bool joined = false;
    bool closing = false;  // its later messages are not read
    CollabUser user;
    int droppedMessages = 0;
  };

  void Join(ConnectionId connection, Member& member, JoinRequest request);
  void Refuse(ConnectionId connection, Member& member, const char* reason, const std::string& why);
  void Handle(ConnectionId connection, Member& member, CollabMessage message);
  bool Apply(Member& member, CollabMessage& message);
  void Drop(ConnectionId connection, Member& member, const std::string& why);
  void CloseFor(ConnectionId connection, Member& member, const std::string& why);

  // To every joined connection with a nick but `except`; with `viewers`, to the viewers too.
  void SendToOthers(ConnectionId except, const CollabMessage& message, bool viewers);
  void SendTo(ConnectionId to, const CollabMessage& message);
  bool LockedOut(const std::string& address);
  void NoteWrongPassword(const std::string& address);
  void Log(const std::string& line) const;
  std::string Who(const Member& member) const;

  CanvasDocument document_;
  RoomSettings settings_;
  RoomOutbox& outbox_;
  std::map<ConnectionId, Member> members_;
  std::deque<ChatLine> chat_;
  std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> wrongPasswords_;
  int nextId_ = 0;
  uint64_t changes_ = 0;
};

}  // namespace kolbrix
