#pragma once
#include <optional>
#include <string>

namespace kolbrix {

// What the command line asks of the shared canvas: nothing, to join a server (--join), to run
// one with no screen (--serve), or to run one and draw on it in the editor (--share).
struct ShareRequest {
  enum class Mode { kNone, kJoin, kServe, kShare };
  Mode mode = Mode::kNone;
  std::string url;     // --join: ws://HOST:PORT/PATH or wss://...
  std::string nick;    // --nick; empty: the user's login name
  std::string group;   // --group
  std::string listen;  // --serve, --share: [ADDRESS:]PORT
  std::string file;    // --serve, --share: the picture the server keeps
  // --password=TEXT, or KOLBRIX_PASSWORD; held in memory only, never shown or written anywhere.
  std::optional<std::string> password;
  bool askPassword = false;  // --password without a text: asked on the terminal
  int maxUsers = 0;          // --max-users; 0: no limit
};

}  // namespace kolbrix
