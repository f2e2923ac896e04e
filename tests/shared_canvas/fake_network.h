#pragma once
// A shared canvas's network for headless tests: the test hands it events as a server would send
// them, and it keeps what the editor sent, applying the cells to its own copy of the canvas as
// a server does.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "shared_canvas/canvas_link.h"

namespace kolbrix::testing {

struct FakeNetwork {
  std::deque<ClientEvent> waiting;  // taken by the editor's next pass
  CanvasDocument server = BlankCanvas(80, 25);
  std::vector<CellAt> sent;
  std::vector<std::pair<int, int>> cursors;
  int cursorsHidden = 0;
  std::vector<std::string> chat;
  std::vector<std::string> sauceTitles;
  std::vector<std::string> retries;

  // The join as the server answers it: this user's id, its canvas, the users (this one too).
  void Join(int id, CanvasDocument document, std::vector<CollabUser> users = {}) {
    server = document;
    Joined joined;
    joined.id = id;
    joined.document = std::move(document);
    joined.users = std::move(users);
    waiting.push_back(std::move(joined));
  }
  void Draw(int id, std::vector<CellAt> cells) {
    for (const CellAt& at : cells) server.Put(at.x, at.y, at.cell);
    waiting.push_back(CellsDrawn{id, std::move(cells)});
  }
  std::vector<CellAt> TakeSent() { return std::exchange(sent, {}); }
};

class FakeLink : public CanvasLink {
 public:
  explicit FakeLink(std::shared_ptr<FakeNetwork> network) : network_(std::move(network)) {}
  std::vector<ClientEvent> TakeEvents() override {
    std::vector<ClientEvent> events(std::make_move_iterator(network_->waiting.begin()),
                                    std::make_move_iterator(network_->waiting.end()));
    network_->waiting.clear();
    return events;
  }
  void SendCells(std::vector<CellAt> cells) override {
    for (const CellAt& at : cells) {
      if (network_->server.Holds(at.x, at.y)) network_->server.Put(at.x, at.y, at.cell);
      network_->sent.push_back(at);
    }
  }
  void SendCursor(int x, int y) override { network_->cursors.push_back({x, y}); }
  void HideCursor() override { ++network_->cursorsHidden; }
  void SendChat(std::string text) override { network_->chat.push_back(std::move(text)); }
  void SendSauce(std::string title, std::string, std::string, std::string) override {
    network_->sauceTitles.push_back(std::move(title));
  }
  void Retry(std::string password) override { network_->retries.push_back(std::move(password)); }

 private:
  std::shared_ptr<FakeNetwork> network_;
};

}  // namespace kolbrix::testing
