#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/collab_client.h"
#include "net/collab_server.h"

namespace kolbrix {

// What the shared canvas hears from the network and says to it: a CollabClient on its own
// thread, or a test's script. Every call returns at once.
class CanvasLink {
 public:
  virtual ~CanvasLink() = default;
  virtual std::vector<ClientEvent> TakeEvents() = 0;
  // x, y from 0; the values the cells hold now.
  virtual void SendCells(std::vector<CellAt> cells) = 0;
  virtual void SendCursor(int x, int y) = 0;
  virtual void HideCursor() = 0;
  virtual void SendChat(std::string text) = 0;  // UTF-8, as all the texts
  virtual void SendSauce(std::string title, std::string author, std::string group,
                         std::string comments) = 0;
  // After a refusal: joins again with this password.
  virtual void Retry(std::string password) = 0;
  // Ends the connection, and the server when the link runs one; what went wrong with the
  // server's last save of its file, empty when nothing did.
  virtual std::string Close() { return {}; }
};

// A link with what the person is told of it: where the server is (no secret in it) and the nick
// this user joins under; UTF-8, as the command line gives them.
struct SharedLink {
  std::unique_ptr<CanvasLink> link;
  std::string where;
  std::string nick;
};

// A client joining with the options, started; and with a server of this process, which it ends
// (saving its file) when closed. The server's log lines go to `serverLog` (the last few kept),
// which the server's options write to.
struct ServerLog {
  std::mutex mutex;
  std::vector<std::string> lines;
  void Add(const std::string& line);
  std::string Last();
};
std::unique_ptr<CanvasLink> ClientLink(JoinOptions options,
                                       std::unique_ptr<CollabServer> server = nullptr,
                                       std::shared_ptr<ServerLog> serverLog = nullptr);

}  // namespace kolbrix
