// The Kolbrix server against node clients that speak as Moebius clients do.
#include "net/collab_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "net/canvas_file.h"
#include "net/collab_client.h"
#include "net/protocol.h"
#include "net_test_support.h"

namespace kolbrix {
namespace {

using namespace std::chrono_literals;
using testing::NodeClient;
using testing::TempFolder;

std::string Draw(int x, int y, int code, int fg, int bg) {
  return EncodeMessage(CellDrawn{0, {x, y, Cell{uint8_t(code), Attribute(fg, bg)}}});
}

std::string JoinText(const std::string& nick, const std::string& pass = "") {
  return EncodeMessage(JoinRequest{nick, "grp", pass});
}

std::optional<CollabMessage> FromServer(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return DecodeMessage(*text, Sender::kServer).message;
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::NodeInstalled()) GTEST_SKIP() << "node and npm are not installed (tools/install-deps --test)";
    std::string why;
    modules_ = testing::NodeModules(why);
    ASSERT_TRUE(modules_) << why;
  }

  void Serve(ServerOptions options = {}) {
    options.port = 0;
    if (options.file.empty()) options.file = folder_.File("shared.ans");
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    file_ = options.file;
    std::string error;
    server_ = CollabServer::Start(options, error);
    ASSERT_TRUE(server_) << error;
    url_ = "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/shared.ans";
  }

  // A node client that has joined; its CONNECTED answer in `joined`.
  std::unique_ptr<NodeClient> JoinNode(const std::string& nick, JoinAccepted* joined = nullptr,
                                     const std::string& pass = "") {
    auto client = std::make_unique<NodeClient>(*modules_, url_);
    EXPECT_TRUE(client->WaitOpen());
    client->Send(JoinText(nick, pass));
    auto answer = FromServer(client->WaitMessage(0));
    EXPECT_TRUE(answer && std::holds_alternative<JoinAccepted>(*answer));
    if (joined && answer) *joined = std::get<JoinAccepted>(*answer);
    return client;
  }

  bool Logged(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  bool WaitLogged(const std::string& part, std::chrono::milliseconds timeout = 5000ms) {
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms))
      if (Logged(part)) return true;
    return false;
  }

  CanvasDocument Saved() {
    CanvasDocument document;
    EXPECT_TRUE(LoadCanvasFile(file_, *CanvasFileFormatFor(file_), document).ok());
    return document;
  }

  std::optional<std::string> modules_;
  TempFolder folder_;
  std::string file_;
  std::string url_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<CollabServer> server_;  // last: it logs into the above until it goes
};

TEST_F(ServerTest, NodeClientsJoinDrawAndChatAndTheFileKeepsTheCells) {
  Serve();
  JoinAccepted first;
  auto alice = JoinNode("alice", &first);
  EXPECT_EQ(first.document.Columns(), 80);
  EXPECT_EQ(first.document.Rows(), 25);  // a new file: a blank 80 x 25 canvas
  JoinAccepted second;
  auto bob = JoinNode("bob", &second);
  ASSERT_EQ(second.users.size(), 1u);
  EXPECT_EQ(second.users[0].nick, "alice");
  EXPECT_TRUE(alice->WaitMessage(int(CollabAction::kJoin)));

  // A Kolbrix client joined to the same server sees what the node clients draw.
  JoinOptions join;
  join.url = url_;
  join.nick = "kol";
  CollabClient kolbrix(join);
  kolbrix.Start();
  std::optional<ClientEvent> event = kolbrix.WaitEvent(5000ms);
  ASSERT_TRUE(event && std::holds_alternative<Joined>(*event));

  alice->Send(Draw(10, 3, 219, 12, 1));
  auto drawn = FromServer(bob->WaitMessage(int(CollabAction::kDraw)));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(std::get<CellDrawn>(*drawn).at, (CellAt{10, 3, Cell{219, Attribute(12, 1)}}));
  EXPECT_EQ(std::get<CellDrawn>(*drawn).id, first.id);
  std::optional<ClientEvent> cells;
  while ((cells = kolbrix.WaitEvent(5000ms)) && !std::holds_alternative<CellsDrawn>(*cells)) {
  }
  ASSERT_TRUE(cells);
  EXPECT_EQ(std::get<CellsDrawn>(*cells).cells, (std::vector<CellAt>{{10, 3, Cell{219, Attribute(12, 1)}}}));

  bob->Send(EncodeMessage(ChatLine{second.id, "bob", "grp", "hello alice", 0}));
  auto chat = FromServer(alice->WaitMessage(int(CollabAction::kChat)));
  ASSERT_TRUE(chat);
  EXPECT_EQ(std::get<ChatLine>(*chat).text, "hello alice");
  EXPECT_TRUE(WaitLogged("bob: hello alice"));
  EXPECT_TRUE(Logged("alice (127.0.0.1) has joined"));

  ASSERT_TRUE(server_->Stop());
  const CanvasDocument saved = Saved();
  EXPECT_EQ(saved.At(10, 3), (Cell{219, Attribute(12, 1)}));
}

// Each bad client in turn, on one server: it is closed or its message dropped, while a good
// client stays and the picture holds only what the good one drew.
TEST_F(ServerTest, SurvivesEveryBadClient) {
  ServerOptions options;
  // Less than the usual limit, so that a client that stops reading is found soon, but enough
  // for one that reads while the server's writes outrun it for a moment.
  options.maxQueuedBytes = std::size_t(4) << 20;
  Serve(options);
  auto good = JoinNode("good");
  auto watcher = JoinNode("watcher");
  struct Case {
    const char* name;
    std::vector<std::string> commands;
    bool closed;
  };
  const std::string nested = "{\"type\":10,\"data\":{\"text\":" + std::string(20000, '[') +
                             std::string(20000, ']') + "}}";
  const Case cases[] = {
      {"not JSON", {"send this is not JSON"}, true},
      {"a JSON text that is no message", {"send [9,1,2]"}, true},
      {"too long", {"sendsize " + std::to_string(kMaxClientMessageBytes + 1)}, true},
      {"nested deep", {"send " + nested}, false},
      {"unknown type", {"send {\"type\":42,\"data\":{\"x\":1}}"}, false},
      {"fields of the wrong kind", {"send {\"type\":9,\"data\":{\"x\":\"1\",\"y\":0}}"}, false},
      {"cells outside the canvas",
       {"send " + Draw(80, 0, 65, 1, 0), "send " + Draw(0, 25, 65, 1, 0), "send " + Draw(2000000000, 1, 65, 1, 0)},
       false},
      {"a canvas too big to keep", {"send " + EncodeMessage(CanvasSizeChanged{0, 4096, 9000})}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bad = JoinNode("bad");
    for (const std::string& command : c.commands) bad->Command(command);
    if (c.closed) {
      EXPECT_TRUE(bad->WaitClosed());
    } else {
      // The server answers the next message as ever: the bad one was dropped, not the client.
      bad->Send(EncodeMessage(StatusChanged{0, 1}));
      EXPECT_TRUE(bad->WaitMessage(int(CollabAction::kStatus)));
    }
    good->Send(Draw(1, 1, 'G', 2, 0));
    EXPECT_TRUE(watcher->WaitMessage(int(CollabAction::kDraw)));
  }

  // A client that stops reading while the others draw on is cut off; the others get it all.
  auto stalled = JoinNode("stalled");
  stalled->Command("pause");
  for (int i = 0; i < 80; ++i) good->Send(Draw(i, 2, 'x', 3, 0));
  // Chat goes to everyone too, and more of it than the system's socket buffers hold; the
  // watcher takes each batch before the next comes.
  const std::string chat = EncodeMessage(ChatLine{0, "good", "", std::string(60000, 'c'), 0});
  for (int i = 0; i < 80; ++i) ASSERT_TRUE(watcher->WaitMessage(int(CollabAction::kDraw))) << i;
  for (int batch = 0; batch < 30; ++batch) {
    good->Command("flood 10 " + chat);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(watcher->WaitMessage(int(CollabAction::kChat))) << batch;
  }
  EXPECT_TRUE(WaitLogged("does not read what it is sent"));

  JoinAccepted last;
  auto late = JoinNode("late", &last);
  EXPECT_EQ(last.document.Columns(), 80);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) {
      const Cell expected = y == 1 && x == 1 ? Cell{'G', 2} : y == 2 ? Cell{'x', 3} : kBlankCell;
      ASSERT_EQ(last.document.At(x, y), expected) << x << "," << y;
    }
}

TEST_F(ServerTest, WrongPasswordsAgainAndAgainAreTurnedAway) {
  ServerOptions options;
  options.password = "sesame";
  Serve(options);
  for (int attempt = 0; attempt < 6; ++attempt) {
    NodeClient guesser(*modules_, url_);
    ASSERT_TRUE(guesser.WaitOpen());
    guesser.Send(JoinText("mallory", "wrong-pass-" + std::to_string(attempt)));
    auto refused = FromServer(guesser.WaitMessage(int(CollabAction::kRefused)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::get<JoinRefused>(*refused).reason, "password");
    EXPECT_TRUE(guesser.WaitClosed());
  }
  // From this address even the right one is refused for a while.
  NodeClient right(*modules_, url_);
  ASSERT_TRUE(right.WaitOpen());
  right.Send(JoinText("right", "sesame"));
  EXPECT_TRUE(right.WaitMessage(int(CollabAction::kRefused)));
  EXPECT_TRUE(Logged("too many wrong passwords"));
  std::lock_guard lock(logMutex_);
  for (const std::string& line : log_) EXPECT_EQ(line.find("wrong-pass"), std::string::npos) << line;
}

TEST_F(ServerTest, AClientThatNeverJoinsIsClosed) {
  ServerOptions options;
  options.joinTimeout = std::chrono::seconds(1);
  Serve(options);
  NodeClient idle(*modules_, url_);
  ASSERT_TRUE(idle.WaitOpen());
  EXPECT_TRUE(idle.WaitClosed(5000ms));
  EXPECT_TRUE(Logged("no join in time"));
}

TEST_F(ServerTest, AFileTheServerCannotKeepIsRefusedAtTheStart) {
  const std::string wide = folder_.File("wide.ans");
  ASSERT_TRUE(SaveCanvasFile(folder_.File("wide.bin"), BlankCanvas(160, 5), CanvasFileFormat::kBin).ok());
  std::filesystem::rename(folder_.File("wide.bin"), wide);  // a 160-column record in an .ans
  ServerOptions options;
  options.file = wide;
  std::string error;
  // The record says BIN, 160 columns: read as ANSI the picture is 160 wide, which ANSI cannot keep.
  EXPECT_FALSE(CollabServer::Start(options, error));
  EXPECT_NE(error.find("160 columns"), std::string::npos) << error;
  options.file = folder_.File("picture.tnd");
  EXPECT_FALSE(CollabServer::Start(options, error));
}

// `kolbrix --serve` as a process: it saves on each of the signals that end it, and keeps the
// file as it was before it first replaces it.
TEST_F(ServerTest, SavesOnTheSignalsThatEndIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempFolder folder;
    const std::string file = folder.File("art.bin");
    CanvasDocument original = BlankCanvas(80, 25);
    original.Put(0, 0, Cell{'O', 7});
    ASSERT_TRUE(SaveCanvasFile(file, original, CanvasFileFormat::kBin).ok());
    const int port = testing::FreePort();
    testing::ChildProcess server({"sh", "-c", std::string("exec ") + KOLBRIX_NET_SERVE + " " +
                                                  std::to_string(port) + " " + file + " 2>&1"});
    ASSERT_TRUE(server.WaitFor([](const std::string& l) { return l.find("serving") != std::string::npos; }, 10000ms));
    url_ = "ws://127.0.0.1:" + std::to_string(port) + "/";
    auto client = JoinNode("drawer");
    client->Send(Draw(5, 5, 'S', 14, 4));
    client->Send(EncodeMessage(StatusChanged{0, 0}));  // answered once the cell is in
    ASSERT_TRUE(client->WaitMessage(int(CollabAction::kStatus)));
    server.Signal(signal);
    EXPECT_EQ(server.Wait(10000ms), 0);
    CanvasDocument saved;
    ASSERT_TRUE(LoadCanvasFile(file, CanvasFileFormat::kBin, saved).ok());
    EXPECT_EQ(saved.At(5, 5), (Cell{'S', Attribute(14, 4)}));
    EXPECT_EQ(saved.At(0, 0), (Cell{'O', 7}));
    // The file as it was, in a dated backup beside it.
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name == "art.bin") continue;
      ++backups;
      CanvasDocument kept;
      ASSERT_TRUE(LoadCanvasFile(entry.path().string(), CanvasFileFormat::kBin, kept).ok()) << name;
      EXPECT_EQ(kept.At(5, 5), kBlankCell) << name;
    }
    EXPECT_GE(backups, 1);
    if (::testing::Test::HasFailure()) {
      for (const std::string& line : server.Lines()) ADD_FAILURE() << line;
      std::system(("ls -la " + folder.Path() + " >&2").c_str());
    }
  }
}

TEST_F(ServerTest, SavesEveryFewMinutesWhenChanged) {
  ServerOptions options;
  options.saveInterval = std::chrono::seconds(1);
  Serve(options);
  auto client = JoinNode("drawer");
  client->Send(Draw(7, 7, 'P', 5, 0));
  EXPECT_TRUE(WaitLogged("saved", 5000ms));
  EXPECT_EQ(Saved().At(7, 7), (Cell{'P', 5}));
}

}  // namespace
}  // namespace kolbrix
