#include "net/websocket_url.h"

#include <algorithm>

namespace kolbrix {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         std::stoul(std::string(text)) <= 65535;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

}  // namespace

std::string WebSocketUrl::HostField() const {
  const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const bool usual = port == (secure ? "443" : "80");
  return usual ? name : name + ":" + port;
}

std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view text) {
  WebSocketUrl url;
  if (StartsWith(text, "wss://")) {
    url.secure = true;
    text.remove_prefix(6);
  } else if (StartsWith(text, "ws://")) {
    text.remove_prefix(5);
  } else if (text.find("://") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t slash = text.find('/');
  std::string_view authority = text.substr(0, slash);
  url.target = slash == std::string_view::npos ? "/" : std::string(text.substr(slash));
  // Credentials in the address would end up in logs and process lists.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port;
  if (StartsWith(authority, "[")) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return std::nullopt;
      port = rest.substr(1);
      if (!AllDigits(port)) return std::nullopt;
    }
  } else {
    const std::size_t colon = authority.find(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (!AllDigits(port)) return std::nullopt;
    }
  }
  if (url.host.empty()) return std::nullopt;
  url.port = port.empty() ? (url.secure ? "443" : "80") : std::string(port);
  return url;
}

}  // namespace kolbrix
