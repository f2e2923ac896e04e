// The Kolbrix client against the Kolbrix server.
#include "net/collab_client.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "client_events.h"
#include "net/canvas_file.h"
#include "net/collab_server.h"
#include "net/websocket_url.h"
#include "net_test_support.h"

namespace kolbrix {
namespace {

using namespace std::chrono_literals;
using testing::CellsFromOthers;
using testing::NextEvent;
using testing::OptionsFor;

// Without a port the scheme decides, 80 for ws and 443 for wss; without a path the target is /,
// and without a scheme the address is read as ws. An IPv6 host loses its brackets for connecting
// but keeps them in the host field, where the colon before the port would otherwise be ambiguous.
TEST(WebSocketUrl, TakesTheAddressesPeopleWrite) {
  struct Case {
    const char* text;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
    const char* hostField;
  };
  const Case cases[] = {
      {"ws://example.org:8000/art.ans", false, "example.org", "8000", "/art.ans", "example.org:8000"},
      {"wss://example.org/joint", true, "example.org", "443", "/joint", "example.org"},
      {"ws://127.0.0.1", false, "127.0.0.1", "80", "/", "127.0.0.1"},
      {"ws://[::1]:9000/x", false, "::1", "9000", "/x", "[::1]:9000"},
      {"example.org:8000/art", false, "example.org", "8000", "/art", "example.org:8000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = ParseWebSocketUrl(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->secure, c.secure);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
    EXPECT_EQ(url->HostField(), c.hostField);
  }
  // Refused in turn: another scheme, no host at all, a port without a host, a port above 65535, a
  // port that is no number, a user name with password, and a bracket left open.
  for (const char* bad : {"http://example.org/", "ws://", "ws://:80/", "ws://host:99999/", "ws://host:x/",
                          "ws://user:secret@host/", "ws://[::1/"})
    EXPECT_FALSE(ParseWebSocketUrl(bad)) << bad;
}

// Runs a real server on the loopback address, with its file in a temporary folder. Members are
// destroyed in reverse order, so server_ goes before folder_, which holds its file. Clients are
// locals of the test bodies and are gone before either.
class ClientTest : public ::testing::Test {
 protected:
  // A server on `port` (0: any), holding the file.
  void Serve(int port = 0, const std::string& password = "") {
    ServerOptions options;
    options.port = uint16_t(port);
    options.file = folder_.File("shared.bin");
    options.password = password;
    options.log = [](const std::string&) {};
    std::string error;
    server_ = CollabServer::Start(options, error);
    ASSERT_TRUE(server_) << error;
    // With port 0 the system picks a free one, so the real number has to be read back before Url()
    // is of use.
    port_ = server_->Port();
  }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Reads the file as it is at this moment, so the tests call it after Stop has succeeded.
  CanvasDocument Saved() {
    CanvasDocument document;
    EXPECT_TRUE(LoadCanvasFile(folder_.File("shared.bin"), CanvasFileFormat::kBin, document).ok());
    return document;
  }

  testing::TempFolder folder_;
  std::unique_ptr<CollabServer> server_;
  int port_ = 0;
};

TEST_F(ClientTest, TwoClientsSeeEachOthersCellsCursorsAndChat) {
  Serve();
  CollabClient ann(OptionsFor(Url(), "ann"));
  // Held by pointer so that the test can end ben's connection half way, while ann is still
  // listening.
  auto benClient = std::make_unique<CollabClient>(OptionsFor(Url(), "ben"));
  CollabClient& ben = *benClient;
  ann.Start();
  // ann must be in before ben starts: the user list and the ids checked below depend on who joined
  // first.
  ASSERT_TRUE(NextEvent<Joined>(ann));
  ben.Start();
  const std::optional<Joined> benJoined = NextEvent<Joined>(ben);
  ASSERT_TRUE(benJoined);
  ASSERT_EQ(benJoined->users.size(), 1u);
  EXPECT_EQ(benJoined->users[0].nick, "ann");
  const std::optional<UserJoined> heard = NextEvent<UserJoined>(ann);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->user.nick, "ben");

  // The canvas has columns 0 to 79, so the third cell lies outside it and ben is to get the first
  // two.
  const std::vector<CellAt> cells = {{0, 0, Cell{'a', 0x1F}}, {79, 24, Cell{'z', 0x4E}}, {80, 0, Cell{'x', 7}}};
  ann.SendCells(cells);
  EXPECT_EQ(CellsFromOthers(ben, 2), (std::vector<CellAt>(cells.begin(), cells.begin() + 2)));
  ann.SendCursor(5, 6);
  const std::optional<OtherCursor> cursor = NextEvent<OtherCursor>(ben);
  ASSERT_TRUE(cursor);
  // Ids count up in the order of joining, so ann's is one less than the id she heard for ben.
  EXPECT_EQ(cursor->id, heard->user.id - 1);
  EXPECT_EQ(cursor->nick, "ann");
  EXPECT_EQ(cursor->x, 5);
  ben.SendChat("hi ann");
  const std::optional<ChatLine> chat = NextEvent<ChatLine>(ann);
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->nick, "ben");
  EXPECT_EQ(chat->text, "hi ann");
  // Nobody hears their own cells back.
  ben.SendCells({{1, 1, Cell{'b', 2}}});
  EXPECT_EQ(CellsFromOthers(ann, 1), (std::vector<CellAt>{{1, 1, Cell{'b', 2}}}));
  // ann already has the cell, so an echo to ben would be due by now; 300 ms of silence counts as
  // none.
  EXPECT_FALSE(NextEvent<CellsDrawn>(ben, 300ms));
  benClient.reset();
  const std::optional<UserGone> gone = NextEvent<UserGone>(ann);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->user.nick, "ben");
}

TEST_F(ClientTest, ARefusedJoinTriesAgainOnlyWithAnotherPassword) {
  Serve(0, "sesame");
  JoinOptions options = OptionsFor(Url(), "ann");
  options.password = "wrong";
  CollabClient ann(options);
  ann.Start();
  const std::optional<Refused> refused = NextEvent<Refused>(ann);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, "password");
  // OptionsFor sets the first retry to 100 ms, so an automatic try would have time to show up
  // within these 500 ms.
  EXPECT_FALSE(NextEvent<Joined>(ann, 500ms));  // no tries of its own
  ann.Retry("sesame");
  EXPECT_TRUE(NextEvent<Joined>(ann));
}

// The server goes away and comes back: the cells drawn meanwhile go to it, except one that
// someone else changed meanwhile, which stays theirs.
TEST_F(ClientTest, ALostConnectionLosesNothing) {
  // Both servers of this test must use the same port, since ann keeps the URL she was given at the
  // start.
  Serve(testing::FreePort());
  CollabClient ann(OptionsFor(Url(), "ann"));
  ann.Start();
  ASSERT_TRUE(NextEvent<Joined>(ann));
  const Cell mine{'m', 0x1E}, theirs{'t', 0x2A};
  ann.SendCells({{1, 0, mine}});
  // A second client confirms the first cell reached the server.
  CollabClient ben(OptionsFor(Url(), "ben"));
  ben.Start();
  const std::optional<Joined> benJoined = NextEvent<Joined>(ben);
  ASSERT_TRUE(benJoined);
  ASSERT_EQ(benJoined->document.At(1, 0), mine);

  ASSERT_TRUE(server_->Stop());
  server_.reset();
  const std::optional<ConnectionLost> lost = NextEvent<ConnectionLost>(ann);
  ASSERT_TRUE(lost);
  EXPECT_GT(lost->retryIn.count(), 0);
  ann.SendCells({{2, 0, mine}, {3, 0, mine}, {4, 0, mine}});
  ann.SendChat("while away");
  // Someone else changed a cell meanwhile: in the file the server comes back with.
  CanvasDocument file = Saved();
  // The value differs from both the old cell and ann's, which is what marks it as someone else's.
  // The edit has to fall between the two servers, as the second one starts from this file.
  file.Put(3, 0, theirs);
  ASSERT_TRUE(SaveCanvasFile(folder_.File("shared.bin"), file, CanvasFileFormat::kBin).ok());
  std::this_thread::sleep_for(300ms);  // a few tries find no server
  Serve(port_);

  const std::optional<Joined> again = NextEvent<Joined>(ann);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->again);
  // Of ann's four cells, (1, 0) was already in the file, (2, 0) and (4, 0) still had their old
  // value and are sent again, and (3, 0) now holds another value and is left.
  EXPECT_EQ(again->resent, 2);
  EXPECT_EQ(again->takenByOthers, 1);
  EXPECT_EQ(again->changed, (std::vector<CellAt>{{3, 0, theirs}}));
  EXPECT_EQ(again->document.At(2, 0), mine);
  EXPECT_EQ(again->document.At(3, 0), theirs);
  // The resent cells are in the server's picture: a new client sees them.
  CollabClient cal(OptionsFor(Url(), "cal"));
  cal.Start();
  std::vector<ClientEvent> passed;
  const std::optional<Joined> calJoined = NextEvent<Joined>(cal, 10000ms, &passed);
  ASSERT_TRUE(calJoined);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(calJoined->document.At(x, 0), x == 3 ? theirs : mine) << x;
  // So is the chat line written while away.
  bool chatted = false;
  for (const ChatLine& line : calJoined->chatHistory) chatted = chatted || line.text == "while away";
  EXPECT_TRUE(chatted);
}

// An editor shares the picture it has: a server on a thread of its own holds that picture (and
// keeps it in the file), and the editor joins it as any client does.
TEST_F(ClientTest, AnEditorHostsThePictureItHas) {
  CanvasDocument picture = BlankCanvas(80, 30);
  picture.Put(4, 29, Cell{'e', 0x4F});
  picture.title = "on screen";
  ServerOptions options;
  options.port = 0;
  options.file = folder_.File("shared.bin");
  options.log = [](const std::string&) {};
  std::string error;
  // The picture goes in as an argument because the new folder has no shared.bin to load.
  server_ = CollabServer::Start(options, error, picture);
  ASSERT_TRUE(server_) << error;
  port_ = server_->Port();
  CollabClient host(OptionsFor(Url(), "host"));
  CollabClient guest(OptionsFor(Url(), "guest"));
  host.Start();
  guest.Start();
  const std::optional<Joined> joined = NextEvent<Joined>(guest);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->document.Rows(), 30);
  EXPECT_EQ(joined->document.At(4, 29), (Cell{'e', 0x4F}));
  EXPECT_EQ(joined->document.title, "on screen");
  // The host has to be in before the guest draws. Otherwise the cell could reach it inside the
  // joined document, and no CellsDrawn event would follow.
  ASSERT_TRUE(NextEvent<Joined>(host));
  guest.SendCells({{0, 0, Cell{'g', 7}}});
  ASSERT_EQ(CellsFromOthers(host, 1).size(), 1u);
  ASSERT_TRUE(server_->Stop());
  const CanvasDocument saved = Saved();
  EXPECT_EQ(saved.At(0, 0), (Cell{'g', 7}));
  EXPECT_EQ(saved.At(4, 29), (Cell{'e', 0x4F}));
  EXPECT_EQ(saved.title, "on screen");
}

TEST_F(ClientTest, APortInUseIsAnErrorNotAServer) {
  Serve();
  ServerOptions options;
  options.port = uint16_t(port_);
  // A file of its own, so that the port is the one thing the two servers compete for.
  options.file = folder_.File("other.bin");
  std::string error;
  EXPECT_FALSE(CollabServer::Start(options, error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

// A loop that sleeps until woken may take the events from inside the wake.
TEST_F(ClientTest, TheWakeMayTakeTheEvents) {
  Serve();
  std::mutex mutex;
  std::vector<ClientEvent> taken;
  // The wake captures this pointer by reference, so it must be filled before Start. Being declared
  // after the mutex and the list, the client is also destroyed before them, and a late wake still
  // finds both.
  std::unique_ptr<CollabClient> ann;
  JoinOptions options = OptionsFor(Url(), "ann");
  options.wake = [&] {
    std::lock_guard lock(mutex);
    for (ClientEvent& event : ann->TakeEvents()) taken.push_back(std::move(event));
  };
  ann = std::make_unique<CollabClient>(options);
  ann->Start();
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(10ms)) {
    // The lock ends with the loop body, before the 10 ms sleep, so that a wake can get the mutex
    // in between.
    std::lock_guard lock(mutex);
    if (!taken.empty()) break;
  }
  // Declared after ann, so it is released before the client is destroyed; a wake during that
  // destruction would otherwise wait for it.
  std::lock_guard lock(mutex);
  ASSERT_FALSE(taken.empty());
  EXPECT_TRUE(std::holds_alternative<Joined>(taken[0]));
}

TEST_F(ClientTest, ANewCanvasSizeReachesTheOthers) {
  Serve();
  CollabClient ann(OptionsFor(Url(), "ann"));
  CollabClient ben(OptionsFor(Url(), "ben"));
  ann.Start();
  ASSERT_TRUE(NextEvent<Joined>(ann));
  ben.Start();
  ASSERT_TRUE(NextEvent<Joined>(ben));
  ann.SetCanvasSize(160, 50);
  const std::optional<CanvasSizeChanged> size = NextEvent<CanvasSizeChanged>(ben);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->columns, 160);
  // Column 150 is outside the first canvas of 80 columns, so the cell gets through to ann only if
  // the new size holds along the way. ben draws after hearing of the size for the same reason.
  ben.SendCells({{150, 40, Cell{'w', 7}}});
  EXPECT_EQ(CellsFromOthers(ann, 1), (std::vector<CellAt>{{150, 40, Cell{'w', 7}}}));
}

}  // namespace
}  // namespace kolbrix
