#include "net/protocol.h"

#include <limits>
#include <type_traits>

#include "net/canvas_json.h"
#include "net/json_fields.h"

namespace kolbrix {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int>::max();

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

Json UserJson(const CollabUser& user) {
  Json json{{"id", user.id}, {"group", user.group}, {"status", user.status}};
  if (user.nick) json["nick"] = *user.nick;
  return json;
}

Json ChatJson(const ChatLine& line) {
  Json json{{"id", line.id}, {"nick", line.nick}, {"group", line.group}, {"text", line.text}};
  if (line.time != 0) json["time"] = line.time;
  return json;
}

Json DataOf(const CollabMessage& message) {
  return std::visit(
      Overloaded{
          [](const JoinRequest& m) {
            Json json{{"group", m.group}, {"pass", m.pass}};
            if (m.nick) json["nick"] = *m.nick;
            return json;
          },
          [](const JoinAccepted& m) {
            Json users = Json::array(), history = Json::array();
            for (const CollabUser& user : m.users) users.push_back(UserJson(user));
            for (const ChatLine& line : m.chatHistory) history.push_back(ChatJson(line));
            return Json{{"id", m.id},
                        {"doc", DocumentJson(m.document)},
                        {"users", std::move(users)},
                        {"chat_history", std::move(history)},
                        {"status", m.status}};
          },
          [](const JoinRefused& m) {
            return m.reason.empty() ? Json::object() : Json{{"reason", m.reason}};
          },
          [](const UserJoined& m) { return UserJson(m.user); },
          [](const UserLeft& m) { return Json{{"id", m.id}}; },
          [](const CursorMoved& m) { return Json{{"id", m.id}, {"x", m.x}, {"y", m.y}}; },
          [](const SelectionResized& m) {
            return Json{{"id", m.id}, {"columns", m.columns}, {"rows", m.rows}};
          },
          [](const CursorHidden& m) { return Json{{"id", m.id}}; },
          [](const CellDrawn& m) {
            const Cell cell = m.at.cell;
            return Json{{"id", m.id},
                        {"x", m.at.x},
                        {"y", m.at.y},
                        {"block",
                         {{"code", cell.character}, {"fg", cell.attribute & 0x0F}, {"bg", cell.attribute >> 4}}}};
          },
          [](const ChatLine& m) { return ChatJson(m); },
          [](const StatusChanged& m) { return Json{{"id", m.id}, {"status", m.status}}; },
          [](const SauceChanged& m) {
            return Json{{"id", m.id}, {"title", m.title}, {"author", m.author},
                        {"group", m.group}, {"comments", m.comments}};
          },
          [](const FlagChanged& m) { return Json{{"id", m.id}, {"value", m.value}}; },
          [](const FontChanged& m) { return Json{{"id", m.id}, {"font_name", m.fontName}}; },
          [](const CanvasSizeChanged& m) {
            return Json{{"id", m.id}, {"columns", m.columns}, {"rows", m.rows}};
          },
      },
      message);
}

// The fields of one message's data; `ok` turns false at the first field that is wrong.
class Fields {
 public:
  Fields(const Json& data, Sender from) : data_(data), from_(from) {}
  bool ok() const { return ok_; }

  // Servers name the user a message is about; a client's own id is the server's to know.
  int Id() {
    const std::optional<int> id = IntField(data_, "id", 0, kMaxInt);
    if (!id && from_ == Sender::kServer) ok_ = false;
    return id.value_or(0);
  }
  int Int(const char* key, int64_t low = 0, int64_t high = kMaxInt) {
    const std::optional<int> value = IntField(data_, key, low, high);
    if (!value) ok_ = false;
    return value.value_or(0);
  }
  std::string Text(const char* key) {
    std::optional<std::string> text = TextField(data_, key);
    if (!text) ok_ = false;
    return text ? std::move(*text) : std::string();
  }
  std::optional<std::string> OptionalText(const char* key) {
    const auto it = data_.find(key);
    if (it == data_.end() || it->is_null()) return std::nullopt;
    return Text(key);
  }
  bool Flag(const char* key) {
    const std::optional<bool> value = FlagField(data_, key);
    if (!value) ok_ = false;
    return value.value_or(false);
  }
  Cell Block() {
    const auto it = data_.find("block");
    if (it == data_.end() || !it->is_object()) {
      ok_ = false;
      return {};
    }
    const std::optional<int> code = IntField(*it, "code", 0, 255);
    const std::optional<int> fg = IntField(*it, "fg", 0, 15);
    const std::optional<int> bg = IntField(*it, "bg", 0, 15);
    if (!code || !fg || !bg) {
      ok_ = false;
      return {};
    }
    return Cell{uint8_t(*code), Attribute(*fg, *bg)};
  }
  const Json& Raw() const { return data_; }
  void Fail() { ok_ = false; }

 private:
  const Json& data_;
  Sender from_;
  bool ok_ = true;
};

constexpr int64_t kLastStatus = int64_t(UserStatus::kWeb);

CollabUser ReadUser(Fields& fields) {
  CollabUser user;
  user.id = fields.Id();
  user.nick = fields.OptionalText("nick");
  user.group = fields.Text("group");
  const auto status = IntField(fields.Raw(), "status", 0, kLastStatus);
  user.status = status.value_or(int(UserStatus::kActive));
  return user;
}

ChatLine ReadChat(Fields& fields) {
  ChatLine line;
  line.id = fields.Id();
  line.nick = fields.Text("nick");
  line.group = fields.Text("group");
  line.text = fields.Text("text");
  line.time = IntegerField(fields.Raw(), "time").value_or(0);
  return line;
}

std::optional<CollabMessage> ReadJoinAccepted(Fields& fields) {
  JoinAccepted accepted;
  accepted.id = fields.Id();
  const Json& data = fields.Raw();
  const auto doc = data.find("doc");
  if (doc == data.end() || !ReadDocumentJson(*doc, accepted.document)) return std::nullopt;
  // Users and history are a courtesy; a server that leaves them out still lets one draw.
  if (const auto users = data.find("users"); users != data.end() && users->is_array())
    for (const Json& entry : *users) {
      if (!entry.is_object()) continue;
      Fields userFields(entry, Sender::kServer);
      CollabUser user = ReadUser(userFields);
      if (userFields.ok()) accepted.users.push_back(std::move(user));
    }
  if (const auto history = data.find("chat_history"); history != data.end() && history->is_array())
    for (const Json& entry : *history) {
      if (!entry.is_object()) continue;
      Fields lineFields(entry, Sender::kServer);
      ChatLine line = ReadChat(lineFields);
      if (lineFields.ok()) accepted.chatHistory.push_back(std::move(line));
    }
  accepted.status = IntField(data, "status", 0, kLastStatus).value_or(int(UserStatus::kActive));
  return accepted;
}

// The message of `type` read from its data; nothing for a type the sender does not send.
std::optional<CollabMessage> ReadMessage(CollabAction type, Fields& f, Sender from, bool& known) {
  known = true;
  const bool fromServer = from == Sender::kServer;
  switch (type) {
    case CollabAction::kConnected:
      if (fromServer) return ReadJoinAccepted(f);
      return JoinRequest{f.OptionalText("nick"), f.Text("group"), f.Text("pass")};
    case CollabAction::kRefused:
      if (!fromServer) break;
      return JoinRefused{TextField(f.Raw(), "reason").value_or("")};
    case CollabAction::kJoin:
      if (!fromServer) break;
      return UserJoined{ReadUser(f)};
    case CollabAction::kLeave:
      if (!fromServer) break;
      return UserLeft{f.Id()};
    case CollabAction::kCursor:
    case CollabAction::kSelection:
    case CollabAction::kOperation: {
      const int id = f.Id();
      const int x = f.Int("x");
      return CursorMoved{type, id, x, f.Int("y")};
    }
    case CollabAction::kResizeSelection: {
      const int id = f.Id();
      const int columns = f.Int("columns");
      return SelectionResized{id, columns, f.Int("rows")};
    }
    case CollabAction::kHideCursor: return CursorHidden{f.Id()};
    case CollabAction::kDraw: {
      CellDrawn drawn;
      drawn.id = f.Id();
      drawn.at.x = f.Int("x");
      drawn.at.y = f.Int("y");
      drawn.at.cell = f.Block();
      return drawn;
    }
    case CollabAction::kChat: return ReadChat(f);
    case CollabAction::kStatus: {
      const int id = f.Id();
      return StatusChanged{id, f.Int("status", 0, kLastStatus)};
    }
    case CollabAction::kSauce: {
      SauceChanged sauce;
      sauce.id = f.Id();
      sauce.title = f.Text("title");
      sauce.author = f.Text("author");
      sauce.group = f.Text("group");
      sauce.comments = f.Text("comments");
      return sauce;
    }
    case CollabAction::kIceColors:
    case CollabAction::kUse9pxFont: {
      const int id = f.Id();
      return FlagChanged{type, id, f.Flag("value")};
    }
    case CollabAction::kChangeFont: {
      const int id = f.Id();
      return FontChanged{id, f.Text("font_name")};
    }
    case CollabAction::kSetCanvasSize: {
      const int id = f.Id();
      const int columns = f.Int("columns", 1);
      return CanvasSizeChanged{id, columns, f.Int("rows", 1)};
    }
  }
  known = false;
  return std::nullopt;
}

}  // namespace

CollabAction ActionOf(const CollabMessage& message) {
  return std::visit(
      Overloaded{
          [](const JoinRequest&) { return CollabAction::kConnected; },
          [](const JoinAccepted&) { return CollabAction::kConnected; },
          [](const JoinRefused&) { return CollabAction::kRefused; },
          [](const UserJoined&) { return CollabAction::kJoin; },
          [](const UserLeft&) { return CollabAction::kLeave; },
          [](const CursorMoved& m) { return m.kind; },
          [](const SelectionResized&) { return CollabAction::kResizeSelection; },
          [](const CursorHidden&) { return CollabAction::kHideCursor; },
          [](const CellDrawn&) { return CollabAction::kDraw; },
          [](const ChatLine&) { return CollabAction::kChat; },
          [](const StatusChanged&) { return CollabAction::kStatus; },
          [](const SauceChanged&) { return CollabAction::kSauce; },
          [](const FlagChanged& m) { return m.kind; },
          [](const FontChanged&) { return CollabAction::kChangeFont; },
          [](const CanvasSizeChanged&) { return CollabAction::kSetCanvasSize; },
      },
      message);
}

std::string EncodeMessage(const CollabMessage& message) {
  return JsonText(Json{{"type", int(ActionOf(message))}, {"data", DataOf(message)}});
}

DecodedMessage DecodeMessage(std::string_view text, Sender from) {
  DecodedMessage decoded;
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    decoded.problem = DecodeProblem::kNotJson;
    return decoded;
  }
  if (!json.is_object()) {
    decoded.problem = DecodeProblem::kNotMessage;
    return decoded;
  }
  const std::optional<int> type = IntField(json, "type", 0, kMaxInt);
  const auto data = json.find("data");
  // REFUSED comes without data from the peers' servers.
  const Json empty = Json::object();
  const bool noData = data == json.end() || data->is_null();
  if (!type || (!noData && !data->is_object())) {
    decoded.problem = DecodeProblem::kNotMessage;
    return decoded;
  }
  decoded.type = *type;
  if (*type > int(CollabAction::kSetCanvasSize)) {
    decoded.problem = DecodeProblem::kUnknownType;
    return decoded;
  }
  Fields fields(noData ? empty : *data, from);
  bool known = false;
  std::optional<CollabMessage> message = ReadMessage(CollabAction(*type), fields, from, known);
  if (!known) {
    decoded.problem = DecodeProblem::kUnknownType;
  } else if (!message || !fields.ok()) {
    decoded.problem = DecodeProblem::kBadFields;
  } else {
    decoded.message = std::move(message);
  }
  return decoded;
}

const char* DecodeProblemName(DecodeProblem problem) {
  switch (problem) {
    case DecodeProblem::kNone: return "a message";
    case DecodeProblem::kNotJson: return "not JSON";
    case DecodeProblem::kNotMessage: return "not a message";
    case DecodeProblem::kUnknownType: return "of an unknown type";
    case DecodeProblem::kBadFields: return "with fields missing or out of range";
  }
  return "";
}

}  // namespace kolbrix
