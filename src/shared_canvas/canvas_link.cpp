#include "shared_canvas/canvas_link.h"

#include <utility>

namespace kolbrix {

namespace {

class CollabClientLink : public CanvasLink {
 public:
  CollabClientLink(JoinOptions options, std::unique_ptr<CollabServer> server,
                   std::shared_ptr<ServerLog> log)
      : server_(std::move(server)), log_(std::move(log)),
        client_(std::make_unique<CollabClient>(std::move(options))) {
    client_->Start();
  }
  ~CollabClientLink() override { Close(); }

  std::vector<ClientEvent> TakeEvents() override {
    return client_ ? client_->TakeEvents() : std::vector<ClientEvent>{};
  }
  void SendCells(std::vector<CellAt> cells) override {
    if (client_) client_->SendCells(std::move(cells));
  }
  void SendCursor(int x, int y) override {
    if (client_) client_->SendCursor(x, y);
  }
  void HideCursor() override {
    if (client_) client_->HideCursor();
  }
  void SendChat(std::string text) override {
    if (client_) client_->SendChat(std::move(text));
  }
  void SendSauce(std::string title, std::string author, std::string group,
                 std::string comments) override {
    if (client_)
      client_->SendSauce(std::move(title), std::move(author), std::move(group), std::move(comments));
  }
  void Retry(std::string password) override {
    if (client_) client_->Retry(std::move(password));
  }
  std::string Close() override {
    // The client leaves before its server goes, so the server does not see it cut off.
    client_.reset();
    if (!server_) return {};
    const bool saved = server_->Stop();
    server_.reset();
    if (saved) return {};
    const std::string why = log_ ? log_->Last() : std::string();
    return why.empty() ? "the shared canvas's file could not be saved" : why;
  }

 private:
  std::unique_ptr<CollabServer> server_;
  std::shared_ptr<ServerLog> log_;
  std::unique_ptr<CollabClient> client_;
};

}  // namespace

void ServerLog::Add(const std::string& line) {
  const std::lock_guard lock(mutex);
  lines.push_back(line);
  if (lines.size() > 8) lines.erase(lines.begin());
}

std::string ServerLog::Last() {
  const std::lock_guard lock(mutex);
  return lines.empty() ? std::string() : lines.back();
}

std::unique_ptr<CanvasLink> ClientLink(JoinOptions options, std::unique_ptr<CollabServer> server,
                                       std::shared_ptr<ServerLog> serverLog) {
  return std::make_unique<CollabClientLink>(std::move(options), std::move(server),
                                            std::move(serverLog));
}

}  // namespace kolbrix
