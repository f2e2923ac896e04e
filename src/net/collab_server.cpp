/*
 * Serves a shared picture over WebSocket, either in the foreground until a signal comes or on a
 * thread of its own. Core joins the network to the room: sessions hand it what arrives, it passes
 * that to the CollabRoom, and the room answers through Send and Close, which find the session by
 * its id. A timer on the same io_context writes the picture out when the room's change count has
 * moved. No lock guards this state, so while the io_context runs, Core belongs to its thread.
 * Listen has to succeed before Port and Start, and Shutdown lets the run end.
 */
#include "net/collab_server.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <thread>

#include "formats/picture_file_io.h"
#include "net/beast.h"
#include "net/canvas_file.h"
#include "net/collab_room.h"
#include "net/server_session.h"
#include "text/terminal_safe.h"

namespace kolbrix {

namespace {

// Connections beyond the users allowed that may be upgrading or joining at one time.
constexpr std::size_t kSpareConnections = 64;
// How long Shutdown leaves sessions to send what is queued before it aborts those still open.
constexpr auto kShutdownGrace = std::chrono::seconds(2);

// Stamp and text go out in one call, so a line is not split between two writes here. The stamp is
// in local time, 19 characters and the terminator.
void LogToStandardError(const std::string& line) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

// Anything stat can reach counts, a directory too. It also keeps a backup from replacing an
// earlier one of the same name.
bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// A bare number keeps the loopback host. The outputs are written at the very end, so a refused
// text leaves the caller's values as they were.
bool ParseListenAddress(const std::string& text, std::string& address, uint16_t& port) {
  std::string host = "127.0.0.1";
  std::string number = text;
  if (!text.empty() && text[0] == '[') {
    // For "[::1]:8000" the "]:" is found at 4, so the host is the 3 characters from 1, "::1", and
    // the number starts at 6.
    const std::size_t close = text.find("]:");
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    number = text.substr(close + 2);
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
    // Splitting at the last colon turns "::1:8000" into "::1" and "8000"; the colon left in the
    // host then gives it away as an unbracketed IPv6 address.
    host = text.substr(0, colon);
    number = text.substr(colon + 1);
    if (host.find(':') != std::string::npos) return false;  // IPv6 needs its brackets
  }
  // Five digits at most keep the sum below from overflowing: the largest is 99999, which the range
  // check then refuses. ":8000" fails here for its empty host.
  if (host.empty() || number.empty() || number.size() > 5) return false;
  unsigned value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
  }
  if (value > 65535) return false;
  address = host;
  port = uint16_t(value);
  return true;
}

// The server on one io_context: the listening socket, the sessions, the room and the saves.
class CollabServer::Core : public RoomOutbox, public SessionHost {
 public:
  Core(asio::io_context& io, const ServerOptions& options, CanvasDocument document,
       CanvasFileFormat format, bool fileExists)
      : io_(io), options_(options), format_(format), fileExists_(fileExists),
        log_(options.log ? options.log : LogToStandardError),
        room_(std::move(document), SettingsFor(options, format, log_), *this), acceptor_(io),
        saveTimer_(io), graceTimer_(io) {
    limits_ = SessionLimits{options.maxMessageBytes, options.maxQueuedBytes, options.joinTimeout,
                            options.idleTimeout};
    // The starting count is the baseline for saves and backups, so a picture nobody changes is not
    // written, even a blank one or one handed in by the caller.
    savedChanges_ = backupChanges_ = room_.Changes();
    // The first backup interval runs from the start of the server.
    lastBackup_ = std::time(nullptr);
  }

  bool Listen(std::string& error) {
    beast::error_code code;
    tcp::resolver resolver(io_);
    const auto endpoints = resolver.resolve(options_.address, std::to_string(options_.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, code);
    if (code || endpoints.empty()) {
      error = "cannot listen on " + TerminalSafe(options_.address) + ": " + code.message();
      return false;
    }
    // Only the first address the name resolves to is listened on.
    const tcp::endpoint endpoint = *endpoints.begin();
    acceptor_.open(endpoint.protocol(), code);
    // Lets a restarted server bind its port again while old connections linger in TIME_WAIT. The
    // chain of checks keeps the first error for the message.
    if (!code) acceptor_.set_option(asio::socket_base::reuse_address(true), code);
    if (!code) acceptor_.bind(endpoint, code);
    if (!code) acceptor_.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
      error = "cannot listen on " + TerminalSafe(options_.address) + " port " +
              std::to_string(options_.port) + ": " + code.message();
      return false;
    }
    return true;
  }

  // Asks the socket rather than the options, since port 0 lets the system choose one.
  uint16_t Port() const {
    beast::error_code ignored;
    return acceptor_.local_endpoint(ignored).port();
  }

  void Start() {
    const tcp::endpoint local = acceptor_.local_endpoint();
    const std::string host = local.address().is_v6() ? "[" + local.address().to_string() + "]"
                                                     : local.address().to_string();
    log_("serving " + TerminalSafe(options_.file) + " (" + std::to_string(room_.Document().Columns()) +
         " x " + std::to_string(room_.Document().Rows()) + ") at ws://" + host + ":" +
         std::to_string(local.port()) + "/" + (options_.password.empty() ? "" : ", with a password"));
    Accept();
    ScheduleSave();
  }

  // Saves when changed, closes every client and lets the io_context run out.
  void Shutdown() {
    // A second call would start the grace period afresh, so it does nothing.
    if (stopping_) return;
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    saveTimer_.cancel();
    SaveIfChanged();
    for (auto& [id, session] : sessions_) session->CloseWhenSent();
    graceTimer_.expires_after(kShutdownGrace);
    // The error is not looked at because a cancelled wait is harmless: the timer is cancelled once
    // no sessions are left, and the loop then has nothing to abort.
    graceTimer_.async_wait([this](beast::error_code) {
      for (auto& [id, session] : sessions_) session->Abort();
    });
    if (sessions_.empty()) graceTimer_.cancel();
  }

  bool SaveFailed() const { return saveFailed_; }

  // RoomOutbox
  void Send(ConnectionId to, std::shared_ptr<const std::string> text) override {
    // An id whose session has already ended is passed over, so the room may still name it.
    if (const auto it = sessions_.find(to); it != sessions_.end()) it->second->Send(std::move(text));
  }
  void Close(ConnectionId connection) override {
    if (const auto it = sessions_.find(connection); it != sessions_.end()) it->second->CloseWhenSent();
  }

  // SessionHost
  void Opened(ConnectionId connection, std::string address) override {
    room_.Open(connection, std::move(address));
  }
  void Received(ConnectionId connection, std::string_view text) override {
    room_.Receive(connection, text);
  }
  bool Joined(ConnectionId connection) const override { return room_.Joined(connection); }
  std::string Describe(ConnectionId connection) const override { return room_.Describe(connection); }
  void Ended(ConnectionId connection) override {
    // The room goes first, so that it can tell the others; the last session to end during a
    // shutdown also ends the grace period early.
    room_.Closed(connection);
    sessions_.erase(connection);
    if (stopping_ && sessions_.empty()) graceTimer_.cancel();
  }
  void Log(const std::string& line) override { log_(line); }

 private:
  static RoomSettings SettingsFor(const ServerOptions& options, CanvasFileFormat format,
                                  std::function<void(const std::string&)> log) {
    RoomSettings settings;
    settings.password = options.password;
    settings.maxUsers = options.maxUsers;
    // Captures the format by value, as the room keeps this function after the call has returned.
    settings.canvasFits = [format](int columns, int rows) {
      return FormatHoldsCanvas(format, columns, rows);
    };
    settings.log = std::move(log);
    return settings;
  }

  void Accept() {
    acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error) {
        // A failed accept does not stop the listening; closing the acceptor does, as it arrives
        // here as operation_aborted.
        if (error != asio::error::operation_aborted && !stopping_) Accept();
        return;
      }
      // With maxUsers at 10 this allows 74 connections, with 0 it allows 320. One beyond that is
      // closed before it gets a session.
      const std::size_t allowed = std::size_t(options_.maxUsers > 0 ? options_.maxUsers : 256) + kSpareConnections;
      if (sessions_.size() >= allowed) {
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        // Ids count up and are not used again, so a late lookup misses instead of reaching a newer
        // client.
        const ConnectionId id = nextConnection_++;
        auto session = std::make_shared<ServerSession>(std::move(socket), id, *this, limits_);
        // Entered before Start, so that replies to whatever Start sets off can find the session.
        sessions_.emplace(id, session);
        session->Start();
      }
      Accept();
    });
  }

  void ScheduleSave() {
    saveTimer_.expires_after(options_.saveInterval);
    saveTimer_.async_wait([this](beast::error_code error) {
      // A cancelled wait comes back as an error and is not armed again.
      if (error) return;
      SaveIfChanged();
      ScheduleSave();
    });
  }

  // A failure leaves savedChanges_ behind, so the next timer round tries again even if nobody
  // draws in between.
  void SaveIfChanged() {
    if (room_.Changes() == savedChanges_) return;
    const std::time_t now = std::time(nullptr);
    // The file as it was before the server first replaces it, and the picture every backup
    // interval, each under the time it was kept.
    if (fileExists_ && !originalKept_) {
      if (!KeepOriginal(now)) return;
      originalKept_ = true;
    }
    // With the defaults of 120 and 3600 seconds, a picture under steady change is saved about
    // thirty times for each backup.
    if (room_.Changes() != backupChanges_ && now - lastBackup_ >= options_.backupInterval.count()) {
      const std::string backup = BackupPathFor(options_.file, now);
      if (FileExists(backup)) {
        // A second backup within the same second: the first one stands.
      } else if (FormatResult kept = SaveCanvasFile(backup, room_.Document(), format_); kept.ok()) {
        log_("kept a backup in " + TerminalSafe(backup));
        backupChanges_ = room_.Changes();
      } else {
        log_("cannot keep a backup: " + TerminalSafe(kept.error));
      }
      // Set whatever the outcome, so a failed backup waits a full interval before the next try and
      // does not hold up the save below.
      lastBackup_ = now;
    }
    const uint64_t changes = room_.Changes();
    if (FormatResult saved = SaveCanvasFile(options_.file, room_.Document(), format_); !saved.ok()) {
      log_("cannot save the picture: " + TerminalSafe(saved.error));
      saveFailed_ = true;
      return;
    }
    saveFailed_ = false;
    // From now on there is a file to copy before it is replaced, so the second save of a newly
    // made picture keeps the first.
    fileExists_ = true;
    savedChanges_ = changes;
    log_("saved " + TerminalSafe(options_.file));
  }

  // Copies the raw bytes instead of saving the document, because a loaded and rewritten picture
  // need not hold everything the file did.
  bool KeepOriginal(std::time_t now) {
    ByteVector bytes;
    FormatResult read = StreamFile(options_.file, [&](ByteSpan block) {
      bytes.insert(bytes.end(), block.begin(), block.end());
      return true;
    });
    const std::string backup = BackupPathFor(options_.file, now);
    if (read.ok() && !FileExists(backup)) read = ReplaceWith(backup, bytes);
    if (!read.ok()) {
      // Replacing the file without its copy could lose what the server never read.
      log_("cannot keep the file as it was, so it is not replaced: " + TerminalSafe(read.error));
      // Stands until a later save succeeds, and decides the exit status or the result of Stop.
      saveFailed_ = true;
      return false;
    }
    log_("kept the file as it was in " + TerminalSafe(backup));
    return true;
  }

  asio::io_context& io_;
  ServerOptions options_;
  CanvasFileFormat format_;
  bool fileExists_;
  // Declared before room_, whose settings are built from it; members are initialised in this
  // order.
  std::function<void(const std::string&)> log_;
  CollabRoom room_;
  SessionLimits limits_;
  tcp::acceptor acceptor_;
  asio::steady_timer saveTimer_;
  asio::steady_timer graceTimer_;
  std::map<ConnectionId, std::shared_ptr<ServerSession>> sessions_;
  ConnectionId nextConnection_ = 1;
  uint64_t savedChanges_ = 0;
  uint64_t backupChanges_ = 0;
  std::time_t lastBackup_ = 0;
  bool originalKept_ = false;
  bool saveFailed_ = false;
  bool stopping_ = false;
};

namespace {

// The picture a server starts with: the file's, or a blank one for a file not there yet.
bool PrepareDocument(const ServerOptions& options, std::optional<CanvasDocument>& document,
                     CanvasFileFormat& format, bool& fileExists, std::string& error) {
  const std::optional<CanvasFileFormat> chosen = CanvasFileFormatFor(options.file);
  if (options.file.empty() || !chosen) {
    error = "the picture must be an ANSI (.ans), BIN (.bin), XBin (.xb) or ADF (.adf) file";
    return false;
  }
  format = *chosen;
  fileExists = FileExists(options.file);
  // A document from the caller wins over what is in the file, which is then not read.
  if (!document) {
    if (fileExists) {
      CanvasDocument loaded;
      if (FormatResult read = LoadCanvasFile(options.file, format, loaded); !read.ok()) {
        error = TerminalSafe(read.error);
        return false;
      }
      document = std::move(loaded);
    } else {
      document = BlankCanvas(kPageColumns, 25);
    }
  }
  // Checked for a caller's document as well, so the server does not start with a picture it could
  // not save.
  if (!FormatHoldsCanvas(format, document->Columns(), document->Rows())) {
    error = TerminalSafe(options.file) + ": a canvas of " + std::to_string(document->Columns()) +
            " columns cannot be kept in this format; use a .bin or .xb file";
    return false;
  }
  return true;
}

}  // namespace

int RunCollabServer(const ServerOptions& options) {
  const auto log = options.log ? options.log : LogToStandardError;
  std::optional<CanvasDocument> document;
  CanvasFileFormat format{};
  bool fileExists = false;
  std::string error;
  if (!PrepareDocument(options, document, format, fileExists, error)) {
    log(error);
    return 1;
  }
  if (!fileExists) log(TerminalSafe(options.file) + " is not there yet: a blank canvas, saved there when drawn on");
  asio::io_context io;
  // Declared after io, so that its timers and acceptor are destroyed while the io_context still
  // exists.
  CollabServer::Core core(io, options, std::move(*document), format, fileExists);
  if (!core.Listen(error)) {
    log(error);
    return 1;
  }
  asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
  // Waits for one signal and is not armed again, since a pending wait would keep io.run from
  // returning.
  signals.async_wait([&](beast::error_code code, int signal) {
    if (code) return;
    log(std::string(signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP") +
        ": saving and closing");
    core.Shutdown();
  });
  core.Start();
  io.run();
  return core.SaveFailed() ? 1 : 0;
}

// The order matters on destruction: the core goes before the io_context its timers and acceptor
// use.
struct CollabServer::Running {
  asio::io_context io;
  std::unique_ptr<Core> core;
  std::thread thread;
  uint16_t port = 0;
  bool stopped = false;
};

std::unique_ptr<CollabServer> CollabServer::Start(const ServerOptions& options, std::string& error,
                                                  std::optional<CanvasDocument> document) {
  CanvasFileFormat format{};
  bool fileExists = false;
  if (!PrepareDocument(options, document, format, fileExists, error)) return nullptr;
  std::unique_ptr<CollabServer> server(new CollabServer);
  server->running_ = std::make_unique<Running>();
  Running& running = *server->running_;
  running.core = std::make_unique<Core>(running.io, options, std::move(*document), format, fileExists);
  // Done on the caller's thread, so a failure can be returned in error. The server dropped here
  // has no thread yet, which Stop allows for.
  if (!running.core->Listen(error)) return nullptr;
  running.port = running.core->Port();
  // The first accept and the save timer are set up before the thread exists, so the two do not
  // race. Later log lines come from the server's thread, which a caller's log function must allow
  // for.
  running.core->Start();
  running.thread = std::thread([&running] { running.io.run(); });
  return server;
}

CollabServer::~CollabServer() { Stop(); }

// Read from the copy made before the thread started, so other threads need not touch the acceptor.
uint16_t CollabServer::Port() const { return running_->port; }

bool CollabServer::Stop() {
  Running& running = *running_;
  if (!running.thread.joinable()) return false;  // it never ran
  if (!running.stopped) {
    running.stopped = true;
    // Posted so that Shutdown runs on the server's thread, between its other handlers; the join
    // then waits until the io_context has run out of work.
    asio::post(running.io, [&running] { running.core->Shutdown(); });
    running.thread.join();
  }
  // With the thread joined, the flag can be read without a lock.
  return !running.core->SaveFailed();
}

}  // namespace kolbrix
