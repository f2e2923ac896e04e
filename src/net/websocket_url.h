#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kolbrix {

// Where a client connects: ws://HOST[:PORT][/PATH] or wss://... (TLS); a name without a scheme
// is ws://, as the peers write their servers. An IPv6 address goes in brackets.
struct WebSocketUrl {
  bool secure = false;
  std::string host;    // without brackets
  std::string port;    // 80 or 443 when not given
  std::string target;  // the path, "/" at least
  // The Host field of the upgrade request.
  std::string HostField() const;
};

std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view text);

}  // namespace kolbrix
