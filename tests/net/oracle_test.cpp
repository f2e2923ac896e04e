// The Kolbrix client against the peer server in ../shared/oracles/moebius-server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "client_events.h"
#include "net/canvas_file.h"
#include "net/collab_client.h"
#include "net_test_support.h"

namespace kolbrix {
namespace {

using namespace std::chrono_literals;
using testing::CellsFromOthers;
using testing::NextEvent;
using testing::NodeClient;
using testing::OptionsFor;

class OracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> shared = testing::SharedFolder();
    if (!shared) GTEST_SKIP() << "no ../shared beside the checkout";
    start_ = *shared + "/oracles/moebius-server/start";
    if (!std::filesystem::exists(start_)) GTEST_SKIP() << "no peer server in ../shared/oracles";
    if (!testing::NodeInstalled()) GTEST_SKIP() << "node and npm are not installed (tools/install-deps --test)";
    std::string why;
    modules_ = testing::NodeModules(why);
    ASSERT_TRUE(modules_) << why;
    file_ = folder_.File("art.ans");
    ASSERT_TRUE(SaveCanvasFile(file_, BlankCanvas(80, 25), CanvasFileFormat::kAnsi).ok());
    port_ = testing::FreePort();
    // The start script serves its one picture at the root path.
    url_ = "ws://127.0.0.1:" + std::to_string(port_) + "/";
  }

  // The first start installs the peer's npm packages, which takes a while; tests run side by
  // side start it one at a time, so that one installs and the others find it done.
  void StartPeer() {
    const int lock = ::open((std::filesystem::temp_directory_path() / "kolbrix-peer-start.lock").c_str(),
                            O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    peer_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
        "sh", "-c", "exec " + start_ + " " + std::to_string(port_) + " " + file_ + " 2>&1"});
    const bool started = peer_->WaitFor(
        [](const std::string& line) { return line.find("started") != std::string::npos; }, 300000ms).has_value();
    if (lock >= 0) ::close(lock);
    ASSERT_TRUE(started) << "the peer server did not start";
  }
  // SIGINT: the peer saves its picture into the file and ends.
  void StopPeer() {
    peer_->Signal(SIGINT);
    ASSERT_GE(peer_->Wait(20000ms), 0);
    peer_.reset();
  }
  CanvasDocument Saved() {
    CanvasDocument document;
    EXPECT_TRUE(LoadCanvasFile(file_, CanvasFileFormat::kAnsi, document).ok());
    return document;
  }

  std::string start_, file_, url_;
  std::optional<std::string> modules_;
  testing::TempFolder folder_;
  std::unique_ptr<testing::ChildProcess> peer_;
  int port_ = 0;
};

TEST_F(OracleTest, CellsAndChatGoBothWaysBetweenANodeClientAndOurs) {
  StartPeer();
  CollabClient ours(OptionsFor(url_, "kolbrix"));
  ours.Start();
  const std::optional<Joined> joined = NextEvent<Joined>(ours);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->document.Columns(), 80);
  EXPECT_EQ(joined->document.Rows(), 25);

  NodeClient node(*modules_, url_);
  ASSERT_TRUE(node.WaitOpen());
  node.Send(EncodeMessage(JoinRequest{"moebius", "blocktronics", ""}));
  ASSERT_TRUE(node.WaitMessage(int(CollabAction::kConnected)));
  const std::optional<UserJoined> heard = NextEvent<UserJoined>(ours);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->user.nick, "moebius");

  // A DRAW exactly as a Moebius client sends it.
  node.Send(R"({"type":9,"data":{"id":1,"x":12,"y":3,"block":{"code":219,"fg":9,"bg":4}}})");
  EXPECT_EQ(CellsFromOthers(ours, 1), (std::vector<CellAt>{{12, 3, Cell{219, Attribute(9, 4)}}}));

  ours.SendCells({{0, 0, Cell{'K', Attribute(14, 1)}}});
  const std::optional<std::string> draw = node.WaitMessage(int(CollabAction::kDraw));
  ASSERT_TRUE(draw);
  const auto drawn = DecodeMessage(*draw, Sender::kServer);
  ASSERT_TRUE(drawn.message);
  EXPECT_EQ(std::get<CellDrawn>(*drawn.message).at, (CellAt{0, 0, Cell{'K', Attribute(14, 1)}}));
  EXPECT_EQ(std::get<CellDrawn>(*drawn.message).id, joined->id);

  ours.SendChat("hello from kolbrix");
  const std::optional<std::string> chat = node.WaitMessage(int(CollabAction::kChat));
  ASSERT_TRUE(chat);
  const auto line = DecodeMessage(*chat, Sender::kServer);
  ASSERT_TRUE(line.message);
  EXPECT_EQ(std::get<ChatLine>(*line.message).nick, "kolbrix");
  EXPECT_EQ(std::get<ChatLine>(*line.message).text, "hello from kolbrix");

  StopPeer();
  const CanvasDocument saved = Saved();
  EXPECT_EQ(saved.At(0, 0), (Cell{'K', Attribute(14, 1)}));
  EXPECT_EQ(saved.At(12, 3), (Cell{219, Attribute(9, 4)}));
}

// The peer is killed (it saves nothing) and started again from its file: every cell drawn
// since the join, before the cut and during it, reaches it, and is in the file it saves.
TEST_F(OracleTest, ACutConnectionLosesNothing) {
  StartPeer();
  CollabClient ours(OptionsFor(url_, "kolbrix"));
  ours.Start();
  ASSERT_TRUE(NextEvent<Joined>(ours));
  auto cellAt = [](int i) { return CellAt{i % 80, i / 80, Cell{uint8_t('a' + i % 26), Attribute(i % 16, i % 8)}}; };
  std::vector<CellAt> before, during;
  for (int i = 0; i < 200; ++i) before.push_back(cellAt(i));
  for (int i = 200; i < 400; ++i) during.push_back(cellAt(i));
  ours.SendCells(before);
  peer_->Signal(SIGKILL);
  peer_->Wait(10000ms);
  peer_.reset();
  ASSERT_TRUE(NextEvent<ConnectionLost>(ours));
  ours.SendCells(during);
  StartPeer();
  const std::optional<Joined> again = NextEvent<Joined>(ours, 20000ms);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->again);
  EXPECT_EQ(again->resent, 400);  // the killed peer kept none of them
  EXPECT_EQ(again->takenByOthers, 0);

  // A client joining now finds them all.
  NodeClient node(*modules_, url_);
  ASSERT_TRUE(node.WaitOpen());
  node.Send(EncodeMessage(JoinRequest{"late", "", ""}));
  const std::optional<std::string> connected = node.WaitMessage(int(CollabAction::kConnected));
  ASSERT_TRUE(connected);
  const auto accepted = DecodeMessage(*connected, Sender::kServer);
  ASSERT_TRUE(accepted.message);
  const CanvasDocument& seen = std::get<JoinAccepted>(*accepted.message).document;
  for (int i = 0; i < 400; ++i) {
    const CellAt cell = cellAt(i);
    ASSERT_EQ(seen.At(cell.x, cell.y), cell.cell) << i;
  }
  StopPeer();
  const CanvasDocument saved = Saved();
  for (int i = 0; i < 400; ++i) {
    const CellAt cell = cellAt(i);
    ASSERT_EQ(saved.At(cell.x, cell.y), cell.cell) << i;
  }
}

}  // namespace
}  // namespace kolbrix
