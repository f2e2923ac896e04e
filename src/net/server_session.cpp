#include "net/server_session.h"

#include <netinet/tcp.h>

#include "text/terminal_safe.h"

namespace kolbrix {

ServerSession::ServerSession(tcp::socket socket, ConnectionId id, SessionHost& host,
                             const SessionLimits& limits)
    : socket_(std::move(socket)), id_(id), host_(host), limits_(limits),
      joinTimer_(socket_.get_executor()) {
  beast::error_code error;
  const tcp::endpoint remote = beast::get_lowest_layer(socket_).socket().remote_endpoint(error);
  address_ = error ? "unknown address" : remote.address().to_string();
}

void ServerSession::Start() {
  websocket::stream_base::timeout timeout;
  timeout.handshake_timeout = std::chrono::seconds(10);
  timeout.idle_timeout = limits_.idleTimeout;
  timeout.keep_alive_pings = true;  // a silent client is asked before it is given up
  socket_.set_option(timeout);
  socket_.read_message_max(limits_.maxMessageBytes);
  socket_.text(true);
  // Writes of cells are small and many; the peers wait for none of them.
  beast::get_lowest_layer(socket_).socket().set_option(tcp::no_delay(true));
  // Until the join, a connection gets as long as the join timeout, upgrade included.
  joinTimer_.expires_after(limits_.joinTimeout);
  joinTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || self->ended_ || (self->opened_ && self->host_.Joined(self->id_))) return;
    self->host_.Log("closed a client (" + TerminalSafe(self->address_) + "): no join in time");
    self->Abort();
  });
  socket_.async_accept([self = shared_from_this()](beast::error_code error) { self->Accepted(error); });
}

void ServerSession::Accepted(beast::error_code error) {
  if (error) {
    End();
    return;
  }
  opened_ = true;
  host_.Opened(id_, address_);
  ReadNext();
}

void ServerSession::ReadNext() {
  socket_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
    self->Read(error, bytes);
  });
}

void ServerSession::Read(beast::error_code error, std::size_t bytes) {
  if (error) {
    if (error == websocket::error::message_too_big)
      host_.Log("closed " + host_.Describe(id_) + ": a message over " +
                std::to_string(limits_.maxMessageBytes) + " bytes");
    End();
    return;
  }
  const auto data = buffer_.cdata();
  const std::string_view text(static_cast<const char*>(data.data()), data.size());
  // The room turns a message away once it has closed the client.
  host_.Received(id_, text);
  buffer_.consume(bytes);
  if (!ended_) ReadNext();
}

void ServerSession::Send(std::shared_ptr<const std::string> text) {
  if (ended_ || closeSent_) return;
  queuedBytes_ += text->size();
  queue_.push_back(std::move(text));
  if (queuedBytes_ > limits_.maxQueuedBytes && queue_.size() > 1) {
    host_.Log("closed " + host_.Describe(id_) + ": it does not read what it is sent");
    Abort();
    return;
  }
  if (!writing_) WriteNext();
}

// Many cells for one client at once go out in as few packets as they fill, each packet costing
// the system far more than a write does; the last of them goes when the queue is empty.
void ServerSession::Cork(bool on) {
  if (corked_ == on) return;
  corked_ = on;
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().set_option(asio::detail::socket_option::boolean<IPPROTO_TCP, TCP_CORK>(on), ignored);
}

void ServerSession::WriteNext() {
  if (queue_.size() > 1) Cork(true);
  writing_ = true;
  socket_.async_write(asio::buffer(*queue_.front()),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->Written(error);
                      });
}

void ServerSession::Written(beast::error_code error) {
  writing_ = false;
  if (error) {
    Abort();
    return;
  }
  queuedBytes_ -= queue_.front()->size();
  queue_.pop_front();
  if (!queue_.empty()) {
    WriteNext();
    return;
  }
  Cork(false);
  if (closing_) CloseNow();
}

void ServerSession::CloseWhenSent() {
  if (ended_ || closing_) return;
  closing_ = true;
  if (!writing_ && queue_.empty()) CloseNow();
}

void ServerSession::CloseNow() {
  if (closeSent_) return;
  closeSent_ = true;
  if (!opened_) {
    Abort();
    return;
  }
  // The read loop sees the client's answer and ends the session.
  socket_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
    self->Abort();
  });
}

void ServerSession::Abort() {
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().shutdown(tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(socket_).socket().close(ignored);
  joinTimer_.cancel();
}

void ServerSession::End() {
  if (ended_) return;
  ended_ = true;
  joinTimer_.cancel();
  Abort();
  host_.Ended(id_);
}

}  // namespace kolbrix
