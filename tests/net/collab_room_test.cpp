/*
 * Drives a CollabRoom with no network and no real waiting. Tests hand it connection ids and JSON
 * text through Open, Receive and Closed, then read its answers from a RecordingOutbox. The fixture
 * owns the outbox, the log and the time the room sees, so adding to `now` makes time pass. A
 * connection has to be opened and joined before its other messages count.
 */
#include "net/collab_room.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kolbrix {
namespace {

// What the room had the network do.
class RecordingOutbox : public RoomOutbox {
 public:
  void Send(ConnectionId to, std::shared_ptr<const std::string> text) override { sent[to].push_back(*text); }
  void Close(ConnectionId connection) override { closed.insert(connection); }
  // The messages sent to the connection since the last look.
  std::vector<CollabMessage> Take(ConnectionId connection) {
    // A connection that was sent nothing gives an empty list, as the map makes an entry on first
    // use. The texts are decoded as coming from the server, and each must be a valid message,
    // since the result is used unchecked.
    std::vector<CollabMessage> messages;
    for (const std::string& text : sent[connection])
      messages.push_back(*DecodeMessage(text, Sender::kServer).message);
    sent[connection].clear();
    return messages;
  }
  std::map<ConnectionId, std::vector<std::string>> sent;
  std::set<ConnectionId> closed;
};

class RoomTest : public ::testing::Test {
 protected:
  RoomTest() { Make({}); }

  // Replaces the room but keeps the outbox and log, so what an earlier room sent or closed stays
  // there until cleared. The clock and log given in `settings` are overwritten.
  void Make(RoomSettings settings) {
    settings.clock = [this] { return now; };
    settings.log = [this](const std::string& line) { log.push_back(line); };
    room = std::make_unique<CollabRoom>(BlankCanvas(80, 25), std::move(settings), outbox);
  }
  void Join(ConnectionId connection, const std::string& nick, const std::string& pass = "") {
    room->Open(connection, "10.0.0." + std::to_string(connection));
    room->Receive(connection, EncodeMessage(JoinRequest{nick, "grp", pass}));
  }

  std::chrono::steady_clock::time_point now{};
  RecordingOutbox outbox;
  std::vector<std::string> log;
  // Declared last and so destroyed first, while the outbox, log and clock it refers to still
  // exist.
  std::unique_ptr<CollabRoom> room;
};

TEST_F(RoomTest, AJoinGetsTheDocumentAndTheOthersHearOfIt) {
  Join(1, "first");
  auto toFirst = outbox.Take(1);
  ASSERT_EQ(toFirst.size(), 1u);
  EXPECT_EQ(std::get<JoinAccepted>(toFirst[0]).id, 0);
  Join(2, "second");
  const auto toSecond = outbox.Take(2);
  ASSERT_EQ(toSecond.size(), 1u);
  const auto& accepted = std::get<JoinAccepted>(toSecond[0]);
  EXPECT_EQ(accepted.id, 1);
  ASSERT_EQ(accepted.users.size(), 1u);
  EXPECT_EQ(accepted.users[0].nick, "first");
  toFirst = outbox.Take(1);
  ASSERT_EQ(toFirst.size(), 1u);
  EXPECT_EQ(std::get<UserJoined>(toFirst[0]).user.nick, "second");
  // Stands for the network's report that the connection ended; the room itself then tells the
  // others.
  room->Closed(2);
  EXPECT_EQ(std::get<UserLeft>(outbox.Take(1).at(0)).id, 1);
  EXPECT_EQ(room->Users(), 1);
}

TEST_F(RoomTest, ACellIsKeptAndGoesToTheOthersUnderItsSendersId) {
  Join(1, "a");
  Join(2, "b");
  // Clears the join messages, so that the checks below see nothing but the cell.
  outbox.Take(1);
  outbox.Take(2);
  // The sender claims another id; the room knows better.
  room->Receive(1, R"({"type":9,"data":{"id":1,"x":3,"y":4,"block":{"code":65,"fg":14,"bg":1}}})");
  // The attribute is background times 16 plus foreground: 1 * 16 + 14 = 0x1E. Code 65 is 'A'.
  EXPECT_EQ(room->Document().At(3, 4), (Cell{'A', 0x1E}));
  EXPECT_TRUE(outbox.Take(1).empty());
  const auto toB = outbox.Take(2);
  ASSERT_EQ(toB.size(), 1u);
  EXPECT_EQ(std::get<CellDrawn>(toB[0]).id, 0);
  EXPECT_EQ(room->Changes(), 1u);
}

// Text that cannot be read as a message closes the connection. A readable message that is unknown,
// not a client's to send or out of range is dropped, and the client stays. On a canvas of 80 by
// 25, x = 80 and y = 25 are the first values outside.
TEST_F(RoomTest, WhatABadClientSendsTouchesNeitherThePictureNorTheOthers) {
  struct Case {
    const char* name;
    std::string text;
    bool closes;
  };
  const Case cases[] = {
      {"not JSON", "hello", true},
      {"not a message", "[1,2]", true},
      {"unknown type", R"({"type":99,"data":{}})", false},
      {"a server's message", R"({"type":2,"data":{"id":5,"nick":"x"}})", false},
      {"cell outside", R"({"type":9,"data":{"x":80,"y":0,"block":{"code":65,"fg":1,"bg":0}}})", false},
      {"cell below", R"({"type":9,"data":{"x":0,"y":25,"block":{"code":65,"fg":1,"bg":0}}})", false},
      {"colour out of range", R"({"type":9,"data":{"x":0,"y":0,"block":{"code":65,"fg":99,"bg":0}}})", false},
      {"canvas too big", R"({"type":16,"data":{"columns":4096,"rows":100000}})", false},
      {"second join", R"({"type":0,"data":{"nick":"again","group":"","pass":""}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make({});
    Join(1, "good");
    Join(2, "bad");
    outbox.Take(1);
    outbox.Take(2);
    room->Receive(2, c.text);
    EXPECT_EQ(outbox.closed.count(2), c.closes ? 1u : 0u);
    EXPECT_TRUE(outbox.Take(1).empty());
    EXPECT_EQ(room->Changes(), 0u);
    EXPECT_EQ(room->Document().Columns(), 80);
    // The next case uses connection 2 again, and the outbox outlives the room.
    outbox.closed.clear();
  }
}

TEST_F(RoomTest, AnythingButAJoinBeforeOneClosesTheClient) {
  room->Open(1, "10.0.0.1");
  room->Receive(1, R"({"type":9,"data":{"x":0,"y":0,"block":{"code":65,"fg":1,"bg":0}}})");
  EXPECT_EQ(outbox.closed.count(1), 1u);
  EXPECT_EQ(room->Changes(), 0u);
}

TEST_F(RoomTest, WrongPasswordsAreRefusedAndTheirSourceTurnedAwayForAWhile) {
  RoomSettings settings;
  settings.password = "sesame";
  settings.passwordTries = 3;
  settings.passwordLockout = std::chrono::seconds(600);
  Make(std::move(settings));
  // Three connections from one address use up the three tries, so failures are counted by address
  // and not by connection.
  for (ConnectionId c = 1; c <= 3; ++c) {
    room->Open(c, "10.0.0.9");
    room->Receive(c, EncodeMessage(JoinRequest{"x", "", "guess"}));
    EXPECT_EQ(std::get<JoinRefused>(outbox.Take(c).at(0)).reason, "password");
    EXPECT_EQ(outbox.closed.count(c), 1u);
  }
  // Now even the right password from there is refused, until the lockout has passed.
  room->Open(4, "10.0.0.9");
  room->Receive(4, EncodeMessage(JoinRequest{"x", "", "sesame"}));
  EXPECT_TRUE(std::holds_alternative<JoinRefused>(outbox.Take(4).at(0)));
  // Another address is not held up by it.
  Join(5, "y", "sesame");
  EXPECT_TRUE(std::holds_alternative<JoinAccepted>(outbox.Take(5).at(0)));
  // One second past the 600 of the lockout.
  now += std::chrono::seconds(601);
  room->Open(6, "10.0.0.9");
  room->Receive(6, EncodeMessage(JoinRequest{"x", "", "sesame"}));
  EXPECT_TRUE(std::holds_alternative<JoinAccepted>(outbox.Take(6).at(0)));
  // The log names who was refused, never what they typed.
  for (const std::string& line : log) EXPECT_EQ(line.find("guess"), std::string::npos) << line;
}

TEST_F(RoomTest, AViewerNeedsThePasswordToo) {
  RoomSettings settings;
  settings.password = "sesame";
  Make(std::move(settings));
  room->Open(1, "10.0.0.1");
  // A join without any fields is still read as a join, so it gets a refusal like any other that
  // lacks the password.
  room->Receive(1, R"({"type":0,"data":{}})");
  EXPECT_TRUE(std::holds_alternative<JoinRefused>(outbox.Take(1).at(0)));
}

TEST_F(RoomTest, AFullServerRefuses) {
  RoomSettings settings;
  settings.maxUsers = 1;
  Make(std::move(settings));
  Join(1, "a");
  Join(2, "b");
  EXPECT_EQ(std::get<JoinRefused>(outbox.Take(2).at(0)).reason, "full");
  room->Closed(1);
  // Connection 2 was refused and never reported closed, yet there is room for this one: a refused
  // client takes no place.
  Join(3, "c");
  EXPECT_TRUE(std::holds_alternative<JoinAccepted>(outbox.Take(3).at(0)));
}

TEST_F(RoomTest, ChatIsLoggedEscapedAndKeptForThoseWhoJoinLater) {
  Join(1, "a\x1B]0;evil\x07");
  room->Receive(1, EncodeMessage(ChatLine{0, "a\x1B]0;evil\x07", "", "hi \x1B[2J", 0}));
  bool logged = false;
  for (const std::string& line : log) {
    EXPECT_EQ(line.find('\x1B'), std::string::npos) << line;
    // The log has the escape byte spelled out as four visible characters, while the history below
    // keeps the byte itself.
    logged = logged || line.find("hi \\x1B[2J") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  Join(2, "b");
  const auto toB = outbox.Take(2);
  const auto& accepted = std::get<JoinAccepted>(toB.at(0));
  ASSERT_EQ(accepted.chatHistory.size(), 1u);
  EXPECT_EQ(accepted.chatHistory[0].text, "hi \x1B[2J");
  // The client sent 0 as the time, so any other value was set by the room.
  EXPECT_NE(accepted.chatHistory[0].time, 0);
}

TEST_F(RoomTest, ACanvasTheFileCannotKeepIsNotTaken) {
  RoomSettings settings;
  // The room asks this before it resizes: 160 columns leave the canvas at 80, and 40 are taken.
  settings.canvasFits = [](int columns, int) { return columns <= 80; };
  Make(std::move(settings));
  Join(1, "a");
  room->Receive(1, EncodeMessage(CanvasSizeChanged{0, 160, 25}));
  EXPECT_EQ(room->Document().Columns(), 80);
  room->Receive(1, EncodeMessage(CanvasSizeChanged{0, 40, 10}));
  EXPECT_EQ(room->Document().Columns(), 40);
  EXPECT_EQ(room->Document().Rows(), 10);
}

}  // namespace
}  // namespace kolbrix
