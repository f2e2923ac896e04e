#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/beast.h"
#include "net/websocket_url.h"

namespace kolbrix {

// What a link tells its owner, on the io_context's thread. After `lost` it says nothing more.
struct LinkEvents {
  std::function<void()> open;
  std::function<void(std::string_view text)> message;
  std::function<void(const std::string& reason)> lost;
};

struct LinkSettings {
  std::size_t maxMessageBytes = 0;
  std::chrono::seconds connectTimeout{15};
  std::chrono::seconds idleTimeout{40};
};

// One connection to a server: resolve, connect, TLS for wss:// (the certificate checked
// against the system's store and the host name), the WebSocket upgrade, then messages both ways.
class ClientLink {
 public:
  virtual ~ClientLink() = default;
  virtual void Send(std::shared_ptr<const std::string> text) = 0;
  // Ends the link without a word to the owner.
  virtual void Close() = 0;
};

// `tls` is used for wss:// only.
std::shared_ptr<ClientLink> OpenClientLink(asio::io_context& io, asio::ssl::context& tls,
                                           const WebSocketUrl& url, const LinkSettings& settings,
                                           LinkEvents events);

}  // namespace kolbrix
