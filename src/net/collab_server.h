#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/canvas_document.h"

namespace kolbrix {

// The longest message a server reads from a client. The protocol's messages from clients are
// a cell, a cursor, a chat line or the SAUCE texts (at most 255 comment lines of 64
// characters): a few hundred bytes, 20 KiB at the most. A longer one closes the client.
inline constexpr std::size_t kMaxClientMessageBytes = 64 * 1024;

struct ServerOptions {
  std::string address = "127.0.0.1";  // loopback unless one is given
  uint16_t port = 8000;               // 0: any free port (see CollabServer::Port)
  std::string file;                   // the picture: .ans (or any other name), .bin, .xb, .adf
  std::string password;               // empty: anyone may join
  int maxUsers = 0;                   // 0: no limit
  std::chrono::seconds saveInterval{120};     // saved this often when changed
  std::chrono::seconds backupInterval{3600};  // a dated copy kept this often when changed
  std::size_t maxMessageBytes = kMaxClientMessageBytes;
  // A client that stops reading is closed once this much waits for it (beyond one message).
  std::size_t maxQueuedBytes = std::size_t(16) << 20;
  std::chrono::seconds joinTimeout{30};  // to send the join after connecting
  std::chrono::seconds idleTimeout{60};  // silence (pings unanswered) before a client is closed
  // Where the log's lines go (each already fit for a terminal, no newline); standard error,
  // with the date and time before each, when null.
  std::function<void(const std::string&)> log;
};

// Splits "[ADDRESS:]PORT" ("8000", "0.0.0.0:8000", "[::1]:8000"); false when it is not one.
bool ParseListenAddress(const std::string& text, std::string& address, uint16_t& port);

// `kolbrix --serve`: serves the picture in the options' file with no screen until SIGINT,
// SIGTERM or SIGHUP, then saves it. A missing file starts a blank 80 x 25 canvas, made at the
// first save. Returns the exit status: 0, or 1 when the server could not start or the last
// save failed (the reason on the log).
int RunCollabServer(const ServerOptions& options);

// The same server on a thread of its own, for a program that does something else meanwhile:
// an editor that shares its picture, or a test.
class CollabServer {
 public:
  // Serves `document` (saved into the options' file), or the file's picture when none is
  // given. Nothing, with the reason in `error`, when the file cannot be read or kept, or the
  // address not listened on.
  static std::unique_ptr<CollabServer> Start(const ServerOptions& options, std::string& error,
                                             std::optional<CanvasDocument> document = std::nullopt);
  ~CollabServer();
  CollabServer(const CollabServer&) = delete;
  CollabServer& operator=(const CollabServer&) = delete;

  uint16_t Port() const;
  // Saves when changed, closes every client and ends the thread; false when the save failed.
  bool Stop();

  class Core;

 private:
  CollabServer() = default;
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace kolbrix
