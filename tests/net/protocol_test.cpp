/*
 * Checks the collaboration protocol's encoder and decoder against each other and against literal
 * JSON texts. Round trips encode a message, decode it as coming from a client or a server, and
 * compare the result, mostly by encoding it again. The literal texts fix the wire form itself,
 * which a round trip cannot do, since a mistake made alike in both directions would cancel out.
 * Refusal tests pair malformed texts with the problem expected, and the canvas tests cover the
 * run-length coded picture inside a server's join answer.
 */
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

namespace kolbrix {
namespace {

using Json = nlohmann::json;

// A failed decode is recorded by the EXPECT, and a stand-by JoinRefused is returned so that the
// caller can go on without reading an empty optional.
CollabMessage RoundTrip(const CollabMessage& message, Sender from) {
  DecodedMessage decoded = DecodeMessage(EncodeMessage(message), from);
  EXPECT_EQ(decoded.problem, DecodeProblem::kNone) << EncodeMessage(message);
  return decoded.message ? *decoded.message : CollabMessage{JoinRefused{"failed"}};
}

TEST(Protocol, EveryMessageComesBackAsItWent) {
  const CollabMessage fromClients[] = {
      JoinRequest{"ansiguy", "blocktronics", "se cret"},
      JoinRequest{std::nullopt, "", ""},
      CursorMoved{CollabAction::kCursor, 3, 79, 1999},
      CursorMoved{CollabAction::kSelection, 3, 0, 5},
      CursorMoved{CollabAction::kOperation, 3, 12, 7},
      SelectionResized{3, 10, 4},
      CursorHidden{3},
      CellDrawn{3, {79, 24, Cell{0xDB, 0xF4}}},
      ChatLine{3, "n\xC3\xA9", "grp", "hello \"there\"\n", 0},
      StatusChanged{3, 2},
      SauceChanged{3, "title", "author", "group", "one\ntwo"},
      FlagChanged{CollabAction::kIceColors, 3, true},
      FlagChanged{CollabAction::kUse9pxFont, 3, false},
      FontChanged{3, "Topaz 2+"},
      CanvasSizeChanged{3, 160, 50},
  };
  for (const CollabMessage& message : fromClients) {
    SCOPED_TRACE(EncodeMessage(message));
    const CollabMessage back = RoundTrip(message, Sender::kClient);
    // The index tells only which struct came back. CursorMoved and FlagChanged each serve several
    // actions, so ActionOf is compared as well, and the encoded texts then cover the fields.
    ASSERT_EQ(back.index(), message.index());
    EXPECT_EQ(ActionOf(back), ActionOf(message));
    EXPECT_EQ(EncodeMessage(back), EncodeMessage(message));
  }
  // These are decoded as a server's messages because the sender matters: a JoinRefused or
  // UserJoined from a client is an unknown type, as the refusal cases below show.
  const CollabMessage fromServers[] = {
      JoinRefused{}, JoinRefused{"full"}, UserJoined{CollabUser{4, "x", "g", 0}},
      UserJoined{CollabUser{5, std::nullopt, "", 3}}, UserLeft{4},
      ChatLine{1, "a", "b", "c", 1700000000000},
  };
  for (const CollabMessage& message : fromServers) {
    SCOPED_TRACE(EncodeMessage(message));
    EXPECT_EQ(EncodeMessage(RoundTrip(message, Sender::kServer)), EncodeMessage(message));
  }
}

// The texts exactly as the peers write them.
TEST(Protocol, ReadsThePeersMessages) {
  DecodedMessage draw = DecodeMessage(
      R"({"type":9,"data":{"id":2,"x":5,"y":7,"block":{"code":219,"fg":12,"bg":1}}})", Sender::kServer);
  ASSERT_TRUE(draw.message);
  const auto& cell = std::get<CellDrawn>(*draw.message);
  EXPECT_EQ(cell.id, 2);
  // The attribute byte holds the background in its high half and the foreground in its low half:
  // bg 1 and fg 12 give 0x1C.
  EXPECT_EQ(cell.at, (CellAt{5, 7, Cell{219, 0x1C}}));

  // The peer server's REFUSED has no data; its users have no nick when they are viewers.
  EXPECT_TRUE(std::holds_alternative<JoinRefused>(
      *DecodeMessage(R"({"type":1,"data":{}})", Sender::kServer).message));
  EXPECT_TRUE(DecodeMessage(R"({"type":1})", Sender::kServer).message);
  const auto joined = DecodeMessage(R"({"type":2,"data":{"id":7,"status":3}})", Sender::kServer);
  ASSERT_TRUE(joined.message);
  EXPECT_EQ(std::get<UserJoined>(*joined.message).user, (CollabUser{7, std::nullopt, "", 3}));

  // A client's join: the web viewer sends no nick; the messages of a client carry its own id.
  const auto join = DecodeMessage(R"({"type":0,"data":{"group":"","pass":""}})", Sender::kClient);
  ASSERT_TRUE(join.message);
  EXPECT_FALSE(std::get<JoinRequest>(*join.message).nick);
  // The same text without an id is taken from a client but turned away from a server, so the
  // sender also decides which fields are required.
  EXPECT_TRUE(DecodeMessage(R"({"type":4,"data":{"x":1,"y":2}})", Sender::kClient).message);
  EXPECT_FALSE(DecodeMessage(R"({"type":4,"data":{"x":1,"y":2}})", Sender::kServer).message);
}

TEST(Protocol, TurnsAwayWhatIsNotAMessageItTakes) {
  struct Case {
    const char* text;
    Sender from;
    DecodeProblem problem;
  };
  // The cases go from the outside in: text that does not parse, then a wrong envelope, then a type
  // this sender may not use, then wrong fields. Type 17 is a plain number with no message behind
  // it, so it is unknown, while 99999999999, too large for 32 bits, already fails as an envelope.
  const Case cases[] = {
      {"hello", Sender::kClient, DecodeProblem::kNotJson},
      {"{\"type\":9,", Sender::kClient, DecodeProblem::kNotJson},
      {"", Sender::kClient, DecodeProblem::kNotJson},
      {"[9,{}]", Sender::kClient, DecodeProblem::kNotMessage},
      {"{\"data\":{}}", Sender::kClient, DecodeProblem::kNotMessage},
      {"{\"type\":\"9\",\"data\":{}}", Sender::kClient, DecodeProblem::kNotMessage},
      {"{\"type\":9,\"data\":[1]}", Sender::kClient, DecodeProblem::kNotMessage},
      {"{\"type\":-1,\"data\":{}}", Sender::kClient, DecodeProblem::kNotMessage},
      {"{\"type\":17,\"data\":{}}", Sender::kClient, DecodeProblem::kUnknownType},
      {"{\"type\":99999999999,\"data\":{}}", Sender::kClient, DecodeProblem::kNotMessage},
      // What only a server sends, from a client.
      {"{\"type\":2,\"data\":{\"id\":1}}", Sender::kClient, DecodeProblem::kUnknownType},
      {"{\"type\":1,\"data\":{}}", Sender::kClient, DecodeProblem::kUnknownType},
      {"{\"type\":9,\"data\":{\"x\":1,\"y\":1}}", Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":9,\"data\":{\"x\":1,\"y\":1,\"block\":{\"code\":256,\"fg\":0,\"bg\":0}}}",
       Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":9,\"data\":{\"x\":1,\"y\":1,\"block\":{\"code\":65,\"fg\":16,\"bg\":0}}}",
       Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":9,\"data\":{\"x\":-1,\"y\":1,\"block\":{\"code\":65,\"fg\":1,\"bg\":0}}}",
       Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":9,\"data\":{\"x\":1.5,\"y\":1,\"block\":{\"code\":65,\"fg\":1,\"bg\":0}}}",
       Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":10,\"data\":{\"text\":5}}", Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":11,\"data\":{\"status\":9}}", Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":16,\"data\":{\"columns\":0,\"rows\":5}}", Sender::kClient, DecodeProblem::kBadFields},
      {"{\"type\":0,\"data\":{\"id\":0,\"doc\":{\"columns\":0,\"rows\":1}}}", Sender::kServer,
       DecodeProblem::kBadFields},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DecodedMessage decoded = DecodeMessage(c.text, c.from);
    EXPECT_EQ(decoded.problem, c.problem);
    // A refusal must leave no message behind, so that a caller testing only `message` cannot act
    // on a half-read one.
    EXPECT_FALSE(decoded.message);
  }
  // A number written as 3.0 is 3.
  EXPECT_TRUE(DecodeMessage(R"({"type":4,"data":{"x":3.0,"y":1}})", Sender::kClient).message);
}

TEST(Protocol, DeeplyNestedTextIsRefusedWithoutHarm) {
  // The brackets balance, so this is well-formed JSON, and the answer expected is kNotMessage, as
  // for the short array in `data` above. The depth of 30000 is there to strain code that recurses
  // once per level.
  const std::string nested = "{\"type\":10,\"data\":" + std::string(30000, '[') + std::string(30000, ']') + "}";
  EXPECT_EQ(DecodeMessage(nested, Sender::kClient).problem, DecodeProblem::kNotMessage);
}

// A fixed seed gives the same canvas on each run, so a failure can be repeated. About two thirds
// of the cells stay blank, and the others take one of four codes, 176 to 179, with any attribute.
CanvasDocument RandomCanvas(int columns, int rows, unsigned seed) {
  CanvasDocument document = BlankCanvas(columns, rows);
  std::mt19937 random(seed);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      // Runs as well as noise, so both long and short runs are read.
      if (random() % 3 == 0) document.Put(x, y, Cell{uint8_t(random() % 4 + 176), uint8_t(random() % 256)});
  return document;
}

// Parses the encoder's own output, so the assertions see the wire form and not the decoder's view
// of it.
Json DocumentOf(const CanvasDocument& document) {
  JoinAccepted accepted;
  accepted.document = document;
  return Json::parse(EncodeMessage(accepted))["data"]["doc"];
}

TEST(Protocol, DocumentRunsAreThoseOfThePeersCompress) {
  CanvasDocument document = BlankCanvas(3, 2);
  document.Put(0, 0, Cell{'A', 0x1F});
  document.Put(1, 0, Cell{'A', 0x17});
  document.title = "T";
  document.iceColours = true;
  const Json doc = DocumentOf(document);
  EXPECT_EQ(doc["columns"], 3);
  EXPECT_EQ(doc["rows"], 2);
  // [value, repeats]: a run of n cells repeats n - 1 times.
  EXPECT_EQ(doc["compressed_data"]["code"], Json::parse("[[65,1],[32,3]]"));
  // Each channel has runs of its own. 0x1F and 0x17 share background 1 but differ in foreground,
  // and the second cell's 7 joins the four blanks, whose foreground is also 7, into a run of five.
  EXPECT_EQ(doc["compressed_data"]["fg"], Json::parse("[[15,0],[7,4]]"));
  EXPECT_EQ(doc["compressed_data"]["bg"], Json::parse("[[1,1],[0,3]]"));
  EXPECT_EQ(doc["title"], "T");
  EXPECT_EQ(doc["ice_colors"], true);
  EXPECT_EQ(doc["font_name"], "IBM VGA");
  EXPECT_EQ(doc["palette"].size(), 16u);
  EXPECT_EQ(doc["palette"][6], Json::parse(R"({"r":42,"g":21,"b":0})"));
}

TEST(Protocol, DocumentsComeBackCellForCell) {
  // The sizes include a single cell, a wide flat picture and a tall narrow one, so swapped columns
  // and rows would show. The product is the seed, for example 2000 for 80 by 25.
  for (const auto& [columns, rows] : {std::pair{80, 25}, {1, 1}, {160, 3}, {7, 300}}) {
    CanvasDocument document = RandomCanvas(columns, rows, unsigned(columns * rows));
    // The encoded palette has 16 entries of three values, 48 in all, so index 47 is the last; a
    // loop ending early would lose it.
    document.palette[47] = 5;
    document.comments = "first\nsecond";
    document.use9pxFont = true;
    JoinAccepted accepted;
    accepted.id = 9;
    accepted.document = document;
    accepted.users = {CollabUser{1, "a", "g", 0}};
    accepted.chatHistory = {ChatLine{1, "a", "g", "hi", 5}};
    const CollabMessage back = RoundTrip(accepted, Sender::kServer);
    const auto& got = std::get<JoinAccepted>(back);
    // The size is asserted before the cells are compared, since At is then called with the
    // original's coordinates.
    ASSERT_EQ(got.document.Columns(), columns);
    ASSERT_EQ(got.document.Rows(), rows);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) ASSERT_EQ(got.document.At(x, y), document.At(x, y)) << x << "," << y;
    EXPECT_EQ(got.document.palette, document.palette);
    EXPECT_EQ(got.document.comments, document.comments);
    EXPECT_TRUE(got.document.use9pxFont);
    EXPECT_EQ(got.users, accepted.users);
    EXPECT_EQ(got.chatHistory, accepted.chatHistory);
  }
}

TEST(Protocol, HostileDocumentsAreRefused) {
  // Wraps the given fields as the `doc` of a server's join answer, so that each case below spells
  // out only the document.
  const auto doc = [](const std::string& fields) {
    return R"({"type":0,"data":{"id":0,"doc":{)" + fields + "}}}";
  };
  const std::string runs = R"("compressed_data":{"code":[[32,1]],"fg":[[7,1]],"bg":[[0,1]]})";
  // The control case: each run covers two cells, exactly filling 2 by 1. As this is accepted, a
  // refusal below comes from the field that was changed.
  EXPECT_TRUE(DecodeMessage(doc(R"("columns":2,"rows":1,)" + runs), Sender::kServer).message);
  // After the two sizes come a repeat count far too large, runs of 2 + 1 cells for a picture of
  // two, a negative repeat, a code that does not fit in a byte, a missing bg channel and a title
  // that is a number.
  const std::string refused[] = {
      R"("columns":5000,"rows":1,)" + runs,                // wider than a picture can be
      R"("columns":4096,"rows":9000,)" + runs,             // more cells than a picture holds
      R"("columns":2,"rows":1,"compressed_data":{"code":[[32,99999999999]],"fg":[[7,1]],"bg":[[0,1]]})",
      R"("columns":2,"rows":1,"compressed_data":{"code":[[32,1],[32,0]],"fg":[[7,1]],"bg":[[0,1]]})",
      R"("columns":2,"rows":1,"compressed_data":{"code":[[32,-1]],"fg":[[7,1]],"bg":[[0,1]]})",
      R"("columns":2,"rows":1,"compressed_data":{"code":[[300,1]],"fg":[[7,1]],"bg":[[0,1]]})",
      R"("columns":2,"rows":1,"compressed_data":{"code":[[32,1]],"fg":[[7,1]]})",
      R"("columns":2,"rows":1,"title":7,)" + runs,
  };
  for (const std::string& fields : refused) {
    SCOPED_TRACE(fields);
    EXPECT_FALSE(DecodeMessage(doc(fields), Sender::kServer).message);
  }
  // Cells as a plain list, as some servers send them; runs that stop short leave blanks.
  const auto plain = DecodeMessage(doc(R"("columns":2,"rows":1,"data":[{"code":66,"fg":1,"bg":2}])"),
                                   Sender::kServer);
  ASSERT_TRUE(plain.message);
  const CanvasDocument& got = std::get<JoinAccepted>(*plain.message).document;
  // Background 2 and foreground 1 make 0x21. The list holds one cell for a picture of two, so the
  // second must be the blank cell.
  EXPECT_EQ(got.At(0, 0), (Cell{66, 0x21}));
  EXPECT_EQ(got.At(1, 0), kBlankCell);
}

}  // namespace
}  // namespace kolbrix
