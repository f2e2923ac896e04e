#include "net/client_link.h"

#include <deque>
#include <type_traits>

#include <netinet/tcp.h>
#include <openssl/ssl.h>

namespace kolbrix {

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Each handler holds a shared pointer to the link, so the link outlives its owner's pointer while
// an operation is pending. Dropping that pointer does not end the connection; Close does.
template <class Stream>
class Link : public ClientLink, public std::enable_shared_from_this<Link<Stream>> {
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

 public:
  Link(asio::io_context& io, asio::ssl::context& tls, WebSocketUrl url, LinkSettings settings,
       LinkEvents events)
      : socket_(MakeStream(io, tls)), resolver_(io), closeTimer_(io), url_(std::move(url)),
        settings_(settings), events_(std::move(events)) {}

  void Start() {
    resolver_.async_resolve(url_.host, url_.port,
                            [self = this->shared_from_this()](beast::error_code error,
                                                              tcp::resolver::results_type results) {
                              if (error) return self->Lose("cannot find " + self->url_.host + ": " + error.message());
                              self->Connect(results);
                            });
  }

  // Text sent before the handshake is done or after the end is dropped, not kept for later. With a
  // write under way it only joins the queue, since a WebSocket stream allows one write at a time.
  void Send(std::shared_ptr<const std::string> text) override {
    if (done_ || !open_) return;
    queue_.push_back(std::move(text));
    if (!writing_) WriteNext();
  }

  void Close() override {
    if (done_) return;
    done_ = true;
    if (!open_) {
      Shut();
      return;
    }
    // A polite close when the queue is empty; the connection goes either way.
    if (writing_) {
      Shut();
      return;
    }
    socket_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code) { self->Shut(); });
    // A server that does not answer the close does not hold up the end.
    closeTimer_.expires_after(std::chrono::seconds(1));
    // Shut cancels this timer, and a cancelled wait comes back with an error, so after an answered
    // close this handler does nothing.
    closeTimer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
      if (!error) self->Shut();
    });
  }

 private:
  static Stream MakeStream(asio::io_context& io, asio::ssl::context& tls) {
    if constexpr (kTls)
      return Stream(io, tls);
    else
      return Stream(io);
  }

  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(socket_); }

  void Connect(const tcp::resolver::results_type& results) {
    // This deadline sits on the TCP stream and runs on through the TLS handshake until Upgrade
    // lifts it: by default 15 seconds for both together.
    Tcp().expires_after(settings_.connectTimeout);
    Tcp().async_connect(results, [self = this->shared_from_this()](beast::error_code error,
                                                                   const tcp::endpoint&) {
      if (error) return self->Lose("cannot connect: " + error.message());
      self->Tcp().socket().set_option(tcp::no_delay(true));
      if constexpr (kTls)
        self->Secure();
      else
        self->Upgrade();
    });
  }

  void Secure() {
    if constexpr (kTls) {
      auto& tls = socket_.next_layer();
      // Servers with several names pick the certificate by the name asked for.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str()))
        return Lose("cannot ask for " + url_.host + " over TLS");
      // The callback's check of the certificate and host name decides the handshake only under
      // verify_peer.
      tls.set_verify_mode(asio::ssl::verify_peer);
      tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
      tls.async_handshake(asio::ssl::stream_base::client,
                          [self = this->shared_from_this()](beast::error_code error) {
                            if (error) return self->Lose("TLS: " + error.message());
                            self->Upgrade();
                          });
    }
  }

  void Upgrade() {
    // From here the WebSocket stream's own timeouts rule; the deadline set in Connect would
    // otherwise cut off a working connection.
    Tcp().expires_never();
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = settings_.connectTimeout;
    timeout.idle_timeout = settings_.idleTimeout;
    timeout.keep_alive_pings = true;  // a server that went away without a word is noticed
    socket_.set_option(timeout);
    socket_.read_message_max(settings_.maxMessageBytes);
    socket_.text(true);
    socket_.async_handshake(url_.HostField(), url_.target,
                            [self = this->shared_from_this()](beast::error_code error) {
                              if (error) return self->Lose("WebSocket: " + error.message());
                              // Set before the event, so that a Send from inside it goes through.
                              self->open_ = true;
                              if (self->events_.open) self->events_.open();
                              self->ReadNext();
                            });
  }

  void ReadNext() {
    if (done_) return;
    socket_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
      if (error) return self->Lose(error == websocket::error::closed ? "the server closed the connection"
                                                                      : error.message());
      // The text points into the buffer and holds only during the callback, as consume then gives
      // the bytes up. If the callback calls Close, done_ stops the next read.
      const auto data = self->buffer_.cdata();
      if (!self->done_ && self->events_.message)
        self->events_.message(std::string_view(static_cast<const char*>(data.data()), data.size()));
      self->buffer_.consume(bytes);
      self->ReadNext();
    });
  }

  // A burst of cells goes out in as few packets as it fills; the last goes when the queue is
  // empty.
  void Cork(bool on) {
    if (corked_ == on) return;
    corked_ = on;
    beast::error_code ignored;
    Tcp().socket().set_option(asio::detail::socket_option::boolean<IPPROTO_TCP, TCP_CORK>(on), ignored);
  }

  void WriteNext() {
    // Another text waits behind this one, so the kernel may hold back a partly filled packet until
    // the queue has run dry.
    if (queue_.size() > 1) Cork(true);
    writing_ = true;
    socket_.async_write(asio::buffer(*queue_.front()),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                          self->writing_ = false;
                          if (error) return self->Lose(error.message());
                          self->queue_.pop_front();
                          if (!self->queue_.empty() && !self->done_)
                            self->WriteNext();
                          else
                            self->Cork(false);
                        });
  }

  // Only the first failure is reported. done_ is set before Shut, so the operations that Shut
  // breaks off come back here and return at once, as do those still pending after a Close.
  void Lose(const std::string& reason) {
    if (done_) return;
    done_ = true;
    Shut();
    if (events_.lost) events_.lost(reason);
  }

  // Closing the socket makes pending operations finish with an error, which releases the pointers
  // their handlers hold. It can run more than once, from Close's timer and then from the close
  // handler, so errors are ignored.
  void Shut() {
    beast::error_code ignored;
    closeTimer_.cancel();
    resolver_.cancel();
    Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
    Tcp().socket().close(ignored);
  }

  Stream socket_;
  tcp::resolver resolver_;
  asio::steady_timer closeTimer_;
  WebSocketUrl url_;
  LinkSettings settings_;
  LinkEvents events_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  bool open_ = false;
  bool writing_ = false;
  bool corked_ = false;
  bool done_ = false;
};

}  // namespace

// Start is a separate call because shared_from_this does not work yet inside the constructor.
std::shared_ptr<ClientLink> OpenClientLink(asio::io_context& io, asio::ssl::context& tls,
                                           const WebSocketUrl& url, const LinkSettings& settings,
                                           LinkEvents events) {
  if (url.secure) {
    auto link = std::make_shared<Link<TlsStream>>(io, tls, url, settings, std::move(events));
    link->Start();
    return link;
  }
  auto link = std::make_shared<Link<PlainStream>>(io, tls, url, settings, std::move(events));
  link->Start();
  return link;
}

}  // namespace kolbrix
