#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "net/beast.h"
#include "net/collab_room.h"

namespace kolbrix {

// What a session tells the server it belongs to.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  virtual void Opened(ConnectionId connection, std::string address) = 0;
  virtual void Received(ConnectionId connection, std::string_view text) = 0;
  virtual bool Joined(ConnectionId connection) const = 0;
  virtual std::string Describe(ConnectionId connection) const = 0;
  // The connection is gone; the session is not called again.
  virtual void Ended(ConnectionId connection) = 0;
  virtual void Log(const std::string& line) = 0;
};

struct SessionLimits {
  std::size_t maxMessageBytes = 0;
  std::size_t maxQueuedBytes = 0;
  std::chrono::seconds joinTimeout{30};
  std::chrono::seconds idleTimeout{60};
};

// One client's WebSocket: the upgrade, a read loop handing each message to the host, and a
// queue of messages written one after the other. A client that stops reading while its queue
// grows past the limit is cut off, so that it holds up no one.
class ServerSession : public std::enable_shared_from_this<ServerSession> {
 public:
  ServerSession(tcp::socket socket, ConnectionId id, SessionHost& host, const SessionLimits& limits);

  void Start();
  void Send(std::shared_ptr<const std::string> text);
  // Closes the WebSocket once the queue is written.
  void CloseWhenSent();
  // Drops the connection at once.
  void Abort();

 private:
  void Accepted(beast::error_code error);
  void ReadNext();
  void Read(beast::error_code error, std::size_t bytes);
  void WriteNext();
  void Written(beast::error_code error);
  void CloseNow();
  void End();
  void Cork(bool on);

  websocket::stream<beast::tcp_stream> socket_;
  ConnectionId id_;
  SessionHost& host_;
  SessionLimits limits_;
  std::string address_;
  asio::steady_timer joinTimer_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  std::size_t queuedBytes_ = 0;
  bool opened_ = false;
  bool writing_ = false;
  bool corked_ = false;
  bool closing_ = false;
  bool closeSent_ = false;
  bool ended_ = false;
};

}  // namespace kolbrix
