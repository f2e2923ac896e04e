/*
 * Keeps a client joined to a collaboration server from a thread of its own. The public calls post
 * their work to that thread, where Network updates its mirror of the canvas and sends through the
 * link if the join has been accepted. What the server sends is decoded, handled by type, applied
 * to the mirror and queued as events, which the caller takes under a mutex. A lost link starts a
 * timer that connects again, and the next JoinAccepted merges the server's document with what was
 * changed meanwhile.
 */
#include "net/collab_client.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "net/beast.h"
#include "net/canvas_mirror.h"
#include "net/client_link.h"
#include "net/websocket_url.h"

namespace kolbrix {

namespace {

// Messages other than cells made while the connection is lost, sent on return.
constexpr std::size_t kKeptWhileAway = 256;

}  // namespace

// Everything of the client that lives on the network thread, and the queue it hands events
// over in.
class CollabClient::Network {
 public:
  explicit Network(JoinOptions options)
      : options_(std::move(options)), tls_(asio::ssl::context::tls_client), retryTimer_(io_),
        work_(asio::make_work_guard(io_)), random_(std::random_device{}()) {
    tls_.set_default_verify_paths();
    if (!options_.extraCertificates.empty()) {
      beast::error_code ignored;  // a file that cannot be read trusts nothing more
      tls_.load_verify_file(options_.extraCertificates, ignored);
    }
    url_ = ParseWebSocketUrl(options_.url);
  }

  // The link's callbacks and the posted calls hold a plain pointer to this object, so the thread
  // must have ended before the members go.
  ~Network() { Stop(); }

  void Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { io_.run(); });
    Post([this] { Connect(); });
  }

  // Closing the link, cancelling the timer and giving up the work guard leave run() nothing to
  // wait for, so the thread ends; a polite close can hold it for about a second. It must not be
  // called on the network thread, for instance from `wake`, as a thread cannot join itself.
  void Stop() {
    if (!thread_.joinable()) return;
    Post([this] {
      stopped_ = true;
      retryTimer_.cancel();
      if (link_) link_->Close();
      link_.reset();
      work_.reset();
    });
    thread_.join();
  }

  template <class F>
  void Post(F&& f) {
    asio::post(io_, std::forward<F>(f));
  }

  // Calls from the caller's thread arrive here on the network thread.
  void Retry(std::string password) {
    // A try already under way picks the new password up too, since the open event reads the
    // options only when it fires.
    options_.password = std::move(password);
    refused_ = false;
    attempt_ = 0;
    if (!link_) Connect();
  }

  // Cells changed before the first join are dropped, as there is no document yet to hold them.
  void OwnCells(std::vector<CellAt> cells) {
    if (!everJoined_) return;
    // Own must come before Online: it records the cell in the mirror while the connection is away
    // too, and the merge on return works from that record.
    for (const CellAt& cell : cells)
      if (mirror_.Own(cell) && Online()) Send(CellDrawn{id_, cell});
  }

  // The last position is remembered even while offline, and JoinAccepted sends it again under the
  // new id. Hide forgets it, so a hidden cursor does not come back after a lost connection.
  void Cursor(int x, int y) {
    cursor_ = CursorMoved{CollabAction::kCursor, id_, x, y};
    if (Online()) Send(*cursor_);
  }

  void Hide() {
    cursor_.reset();
    if (Online()) Send(CursorHidden{id_});
  }

  // Chat, SAUCE texts, flags, font and size: sent now, or kept for the return.
  void Other(CollabMessage message) {
    if (!everJoined_) return;
    if (auto* chat = std::get_if<ChatLine>(&message)) {
      chat->nick = options_.nick;
      chat->group = options_.group;
    }
    // Applied here at once, without waiting for the server. The id is filled in only when the
    // message is sent, because a kept one goes out after a new join, under another id. Once
    // kKeptWhileAway messages wait, further ones are applied here but not kept for sending.
    Apply(message);
    if (Online()) {
      std::visit([this](auto& m) { SetId(m); }, message);
      Send(message);
    } else if (away_.size() < kKeptWhileAway) {
      away_.push_back(std::move(message));
    }
  }

  // The event queue, shared with the caller's thread.
  std::optional<ClientEvent> Take(std::chrono::milliseconds timeout) {
    // A timeout of zero skips the wait altogether. The predicate guards against a wake with
    // nothing in the queue, as when TakeAll emptied it first.
    std::unique_lock lock(mutex_);
    if (timeout.count() > 0) ready_.wait_for(lock, timeout, [this] { return !events_.empty(); });
    if (events_.empty()) return std::nullopt;
    ClientEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

  std::vector<ClientEvent> TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<ClientEvent> all(std::make_move_iterator(events_.begin()),
                                 std::make_move_iterator(events_.end()));
    events_.clear();
    return all;
  }

 private:
  // link_ is set as soon as a try begins, joined_ only when the server accepts; between the two
  // nothing but the join request may go out.
  bool Online() const { return link_ && joined_; }

  void Connect() {
    if (stopped_ || refused_) return;
    // Trying again cannot mend a bad address, so no timer is started and the reported wait is
    // zero.
    if (!url_) {
      Queue(ConnectionLost{"not a ws:// or wss:// address", std::chrono::milliseconds(0)});
      return;
    }
    joined_ = false;
    LinkEvents events;
    events.open = [this] { Send(JoinRequest{options_.nick, options_.group, options_.password}); };
    events.message = [this](std::string_view text) { Received(text); };
    events.lost = [this](const std::string& reason) { Lost(reason); };
    LinkSettings settings;
    settings.maxMessageBytes = options_.maxMessageBytes;
    // OpenClientLink only starts asynchronous work, so no event can fire before link_ is set, and
    // Send from the open event finds it.
    link_ = OpenClientLink(io_, tls_, *url_, settings, std::move(events));
  }

  void Lost(const std::string& reason) {
    // This runs inside the link's own callback; the handler that called it still holds the link,
    // so letting go here does not destroy it under way.
    link_.reset();
    joined_ = false;
    if (stopped_) return;
    if (refused_) return;
    const auto wait = NextWait();
    Queue(ConnectionLost{reason, wait});
    retryTimer_.expires_after(wait);
    retryTimer_.async_wait([this](beast::error_code error) {
      if (!error) Connect();
    });
  }

  // Doubles the wait for each try since the last accepted join, up to the longest, then adds up to
  // a fifth at random. With the default options the tries wait 500, 1000, 2000, 4000, 8000, 16000
  // and then 30000 ms, so the first comes after 500 to 600 ms and the late ones after 30 to 36
  // seconds.
  std::chrono::milliseconds NextWait() {
    auto wait = options_.firstRetry;
    for (int i = 0; i < attempt_ && wait < options_.longestRetry; ++i) wait *= 2;
    if (wait > options_.longestRetry) wait = options_.longestRetry;
    ++attempt_;
    // Clients cut off together do not all come back in the same moment.
    std::uniform_int_distribution<long> spread(0, wait.count() / 5);
    return wait + std::chrono::milliseconds(spread(random_));
  }

  void Send(const CollabMessage& message) {
    if (link_) link_->Send(std::make_shared<const std::string>(EncodeMessage(message)));
  }

  void Received(std::string_view text) {
    DecodedMessage decoded = DecodeMessage(text, Sender::kServer);
    if (!decoded.message) return;  // what this side does not understand changes nothing
    std::visit([this](auto& message) { Handle(message); }, *decoded.message);
  }

  // The first acceptance hands its document to the mirror; a later one merges it with the mirror's
  // and sends again what the merge and the away_ list hold. A second acceptance on the same
  // connection is ignored.
  void Handle(JoinAccepted& accepted) {
    if (joined_) return;
    joined_ = true;
    // Reset here and not on connecting, so a server that takes connections but drops them before
    // the join still meets growing waits.
    attempt_ = 0;
    id_ = accepted.id;
    Joined joined;
    joined.id = accepted.id;
    users_.clear();
    // Copied into the map before the list itself is moved into the event.
    for (const CollabUser& user : accepted.users) users_[user.id] = user;
    joined.users = std::move(accepted.users);
    joined.chatHistory = std::move(accepted.chatHistory);
    if (!everJoined_) {
      everJoined_ = true;
      mirror_.Join(std::move(accepted.document));
    } else {
      RejoinMerge merge = mirror_.Rejoin(std::move(accepted.document));
      joined.again = true;
      joined.sizeChanged = merge.sizeChanged;
      joined.changed = std::move(merge.changed);
      joined.resent = int(merge.resend.size());
      joined.takenByOthers = merge.takenByOthers;
      for (const CellAt& cell : merge.resend) Send(CellDrawn{id_, cell});
      for (CollabMessage& message : away_) {
        std::visit([this](auto& m) { SetId(m); }, message);
        Send(message);
      }
      away_.clear();
    }
    if (cursor_) {
      cursor_->id = id_;
      Send(*cursor_);
    }
    // A copy: the mirror goes on changing on this thread while the caller holds the event.
    joined.document = mirror_.Document();
    Queue(std::move(joined));
  }

  // refused_ keeps Connect from running until Retry clears it. Close makes no lost event, so the
  // caller gets Refused alone, without a ConnectionLost after it.
  void Handle(JoinRefused& refused) {
    refused_ = true;
    if (link_) link_->Close();
    link_.reset();
    Queue(Refused{refused.reason});
  }

  // Others takes the cell into the mirror and says whether the caller needs to hear of it.
  void Handle(CellDrawn& drawn) {
    if (!joined_ || !mirror_.Others(drawn.at)) return;
    Queue(CellsDrawn{drawn.id, {drawn.at}});
  }

  // The size comes from the server, so it is checked before the mirror is resized to it.
  void Handle(CanvasSizeChanged& size) {
    if (!joined_ || !CanvasSizeAllowed(size.columns, size.rows)) return;
    mirror_.Resize(size.columns, size.rows);
    Queue(size);
  }

  // A server sends no join and no refusal in place of an answer to one.
  void Handle(JoinRequest&) {}

  void Handle(UserJoined& joined) {
    if (!joined_) return;
    users_[joined.user.id] = joined.user;
    Queue(joined);
  }

  void Handle(UserLeft& left) {
    if (!joined_) return;
    const auto it = users_.find(left.id);
    // The user is copied out before the entry is erased. An id that is not in the map still gives
    // an event, with no nick.
    UserGone gone{it == users_.end() ? CollabUser{left.id, std::nullopt, "", 0} : it->second};
    if (it != users_.end()) users_.erase(it);
    Queue(std::move(gone));
  }

  void Handle(CursorMoved& moved) {
    if (!joined_) return;
    const auto it = users_.find(moved.id);
    const std::string nick = it != users_.end() && it->second.nick ? *it->second.nick : "";
    Queue(OtherCursor{moved.id, nick, moved.kind, moved.x, moved.y});
  }

  void Handle(ChatLine& line) {
    if (!joined_) return;
    // The peers change a nick by chatting under the new one.
    if (const auto it = users_.find(line.id); it != users_.end()) {
      it->second.nick = line.nick;
      it->second.group = line.group;
    }
    Queue(std::move(line));
  }

  // Takes the message types that have no overload of their own above, since a plain function wins
  // over a template on an equal match. A type that lands here must also be one of ClientEvent's
  // alternatives, or Queue will not compile.
  template <class M>
  void Handle(M& message) {
    if (!joined_) return;
    Apply(message);
    Queue(std::move(message));
  }

  // What a message from anyone does to this side's copy of the document.
  void Apply(CollabMessage& message) {
    std::visit([this](auto& m) { Apply(m); }, message);
  }
  // Runs for this user's own changes, from Other, as well as for the server's. Chat, cursors and
  // the like match no branch and leave the document alone.
  template <class M>
  void Apply(M& message) {
    CanvasDocument& document = mirror_.Document();
    if constexpr (std::is_same_v<M, SauceChanged>) {
      document.title = message.title;
      document.author = message.author;
      document.group = message.group;
      document.comments = message.comments;
    } else if constexpr (std::is_same_v<M, FlagChanged>) {
      (message.kind == CollabAction::kIceColors ? document.iceColours : document.use9pxFont) = message.value;
    } else if constexpr (std::is_same_v<M, FontChanged>) {
      document.fontName = message.fontName;
    } else if constexpr (std::is_same_v<M, CanvasSizeChanged>) {
      if (CanvasSizeAllowed(message.columns, message.rows)) mirror_.Resize(message.columns, message.rows);
    }
  }

  template <class M>
  void SetId(M& message) {
    // Types without an id field pass through unchanged.
    if constexpr (requires { message.id; }) message.id = id_;
  }

  // Cells join only the last event, so the order holds: cells from user 3, a chat line and more
  // cells from user 3 stay three events. `wake` is called only when the queue was empty, so a
  // caller that is woken must take everything that waits, not just one event.
  void Queue(ClientEvent event) {
    bool wasEmpty;
    {
      std::lock_guard lock(mutex_);
      wasEmpty = events_.empty();
      // A run of cells from one user is one event.
      auto* cells = std::get_if<CellsDrawn>(&event);
      auto* last = events_.empty() ? nullptr : std::get_if<CellsDrawn>(&events_.back());
      if (cells && last && last->id == cells->id)
        last->cells.insert(last->cells.end(), cells->cells.begin(), cells->cells.end());
      else
        events_.push_back(std::move(event));
    }
    ready_.notify_one();
    // Outside the lock: the caller's wake may well take the events at once.
    if (wasEmpty && options_.wake) options_.wake();
  }

  JoinOptions options_;
  std::optional<WebSocketUrl> url_;
  // Declared before the timer, the work guard and the link, which are built on it and must be
  // destroyed first.
  asio::io_context io_;
  asio::ssl::context tls_;
  asio::steady_timer retryTimer_;
  // Keeps run() from returning while nothing is pending, as after a refusal.
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
  std::shared_ptr<ClientLink> link_;
  std::mt19937 random_;
  CanvasMirror mirror_;
  std::optional<CursorMoved> cursor_;
  std::map<int, CollabUser> users_;  // the others, by id
  std::vector<CollabMessage> away_;
  int id_ = 0;
  int attempt_ = 0;
  bool joined_ = false;
  bool everJoined_ = false;
  bool refused_ = false;
  bool stopped_ = false;

  // Guards events_ alone; the state above belongs to the network thread once it runs.
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<ClientEvent> events_;
};

CollabClient::CollabClient(JoinOptions options) : network_(std::make_unique<Network>(std::move(options))) {}

// Defined here, where Network is a complete type, as unique_ptr needs in order to delete it. Its
// destructor ends the thread.
CollabClient::~CollabClient() = default;

std::optional<std::string> CollabClient::CheckUrl(const std::string& url) {
  if (ParseWebSocketUrl(url)) return std::nullopt;
  return "not a ws:// or wss:// address: " + url;
}

void CollabClient::Start() { network_->Start(); }

void CollabClient::Retry(std::string password) {
  // The plain pointer stays valid because Network owns the io_context that runs the call and joins
  // its thread before it goes. Calls made before Start wait in the io_context until then.
  network_->Post([n = network_.get(), password = std::move(password)]() mutable { n->Retry(std::move(password)); });
}

void CollabClient::SendCells(std::vector<CellAt> cells) {
  network_->Post([n = network_.get(), cells = std::move(cells)]() mutable { n->OwnCells(std::move(cells)); });
}

void CollabClient::SendCursor(int x, int y) {
  network_->Post([n = network_.get(), x, y] { n->Cursor(x, y); });
}

void CollabClient::HideCursor() {
  network_->Post([n = network_.get()] { n->Hide(); });
}

void CollabClient::SendChat(std::string text) {
  network_->Post([n = network_.get(), text = std::move(text)]() mutable {
    // The id, nick and group left blank here are filled in by Other.
    n->Other(ChatLine{0, "", "", std::move(text), 0});
  });
}

void CollabClient::SendSauce(std::string title, std::string author, std::string group, std::string comments) {
  network_->Post([n = network_.get(), m = SauceChanged{0, std::move(title), std::move(author),
                                                       std::move(group), std::move(comments)}]() mutable {
    n->Other(std::move(m));
  });
}

void CollabClient::SetIceColours(bool on) {
  network_->Post([n = network_.get(), on] { n->Other(FlagChanged{CollabAction::kIceColors, 0, on}); });
}

void CollabClient::SetUse9pxFont(bool on) {
  network_->Post([n = network_.get(), on] { n->Other(FlagChanged{CollabAction::kUse9pxFont, 0, on}); });
}

void CollabClient::ChangeFont(std::string fontName) {
  network_->Post([n = network_.get(), fontName = std::move(fontName)]() mutable {
    n->Other(FontChanged{0, std::move(fontName)});
  });
}

void CollabClient::SetCanvasSize(int columns, int rows) {
  network_->Post([n = network_.get(), columns, rows] { n->Other(CanvasSizeChanged{0, columns, rows}); });
}

std::optional<ClientEvent> CollabClient::TakeEvent() { return network_->Take(std::chrono::milliseconds(0)); }

std::vector<ClientEvent> CollabClient::TakeEvents() { return network_->TakeAll(); }

std::optional<ClientEvent> CollabClient::WaitEvent(std::chrono::milliseconds timeout) {
  return network_->Take(timeout);
}

}  // namespace kolbrix
