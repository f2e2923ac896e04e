#include "app/long_options.h"

#include <cstddef>
#include <optional>
#include <set>

#include "app/command_line.h"
#include "text/terminal_safe.h"

namespace kolbrix {

namespace {

using Mode = ShareRequest::Mode;

// The options known that take no text of their own ("--serve" takes two arguments, not one).
const std::set<std::string> kWithoutText = {"--help", "--version", "--window", "--terminal",
                                            "--serve", "--share"};

// Splits "--name=text" into the name and the text.
std::optional<std::string> JoinedText(std::string& option) {
  const std::size_t equals = option.find('=');
  if (equals == std::string::npos) return std::nullopt;
  std::string text = option.substr(equals + 1);
  option.resize(equals);
  return text;
}

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 6) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The option's own checks once the whole line is read.
void CheckShare(LongOptions& options, bool nickOrGroup, bool password, bool maxUsers) {
  const ShareRequest& share = options.share;
  const bool hosts = share.mode == Mode::kServe || share.mode == Mode::kShare;
  if (nickOrGroup && share.mode != Mode::kJoin && share.mode != Mode::kShare)
    options.error = "--nick and --group are for --join and --share";
  else if (password && !hosts)
    options.error = "--password is for --serve and --share (--join takes KOLBRIX_PASSWORD, or asks)";
  else if (maxUsers && !hosts)
    options.error = "--max-users is for --serve and --share";
  else if (share.mode == Mode::kServe && !options.arguments.empty())
    options.error = "--serve runs no editor: '" + options.arguments.front() + "' is not for it";
}

}  // namespace

LongOptions TakeLongOptions(const std::vector<std::string>& arguments) {
  LongOptions options;
  ShareRequest& share = options.share;
  bool optionsEnded = false, nickOrGroup = false, password = false, maxUsers = false;
  auto fail = [&](std::string why) {
    if (options.error.empty()) options.error = std::move(why);
  };
  auto setMode = [&](Mode mode, const std::string& name) {
    if (share.mode != Mode::kNone && share.mode != mode)
      fail(name + " cannot go with --join, --serve or --share given before it");
    share.mode = mode;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (optionsEnded) {
      options.arguments.push_back(argument);
      continue;
    }
    // The text of an option that takes one: joined with "=", or the next argument.
    std::optional<std::string> joined =
        argument.starts_with("--") ? JoinedText(argument) : std::nullopt;
    auto text = [&](const char* what) -> std::string {
      if (joined) return *joined;
      if (i + 1 < arguments.size()) return arguments[++i];
      fail(argument + " needs " + what);
      return {};
    };
    if (joined && kWithoutText.contains(argument)) {
      fail(argument + " takes no text after '='");
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--window") {
      options.host = HostChoice::kWindow;
    } else if (argument == "--terminal") {
      options.host = HostChoice::kTerminal;
    } else if (argument == "--join") {
      setMode(Mode::kJoin, argument);
      share.url = text("a ws:// or wss:// address");
    } else if (argument == "--serve" || argument == "--share") {
      setMode(argument == "--serve" ? Mode::kServe : Mode::kShare, argument);
      if (i + 2 >= arguments.size()) {
        fail(argument + " needs [ADDRESS:]PORT and FILE");
      } else {
        share.listen = arguments[++i];
        share.file = arguments[++i];
      }
    } else if (argument == "--nick") {
      nickOrGroup = true;
      share.nick = text("a name");
    } else if (argument == "--group") {
      nickOrGroup = true;
      share.group = text("a name");
    } else if (argument == "--password") {
      // Given on the line, it shows in the list of processes: asked is better.
      password = true;
      if (joined) share.password = *joined;
      else share.askPassword = true;
    } else if (argument == "--max-users") {
      maxUsers = true;
      const std::string number = text("a number");
      if (!AllDigits(number) || std::stoi(number) < 1) fail("--max-users needs a number from 1");
      else share.maxUsers = std::stoi(number);
    } else if (argument.starts_with("--")) {
      if (options.unknown.empty()) options.unknown = arguments[i];
    } else {
      options.arguments.push_back(argument);
    }
  }
  if (options.error.empty()) CheckShare(options, nickOrGroup, password, maxUsers);
  return options;
}

std::vector<std::string> LongHelp() {
  std::vector<std::string> lines = CommandLineHelp();
  const std::vector<std::string> more = {
      "",
      "Options:",
      "  --terminal  Run full-screen in this terminal",
      "  --window    Open a window (needs a display)",
      "  -h, --help  This help",
      "  --version   The version",
      "  --          What follows are file names, not options",
      "",
      "Drawing together (the collaboration protocol of Moebius and IcyDraw):",
      "  --join URL                     Draw on the canvas of the server at ws://HOST:PORT/PATH",
      "                                 (or wss://); page 1 becomes the canvas",
      "  --nick NAME, --group NAME      Who you are to the others (the nick: your login name)",
      "  --serve [ADDRESS:]PORT FILE    Serve the picture in FILE with no screen, on 127.0.0.1",
      "                                 unless an address is given, until a signal ends it",
      "  --share [ADDRESS:]PORT FILE    The same server, in the editor: draw on it on page 1",
      "  --password                     Ask for a password the others must give (--serve, --share)",
      "  --password=TEXT                The same, given (others can see it in the process list)",
      "  --max-users N                  At most N users at once (--serve, --share)",
      "",
      "Environment:",
      "  KOLBRIX_DISPLAY  window or terminal: where to run when no option says",
      "  KOLBRIX_ASPECT   4:3 gives the window the shape of a VGA monitor (F11 too)",
      "  KOLBRIX_PASSWORD The password to join with (--join), or to serve with (--serve, --share)",
      "  COLORTERM        truecolor: 24-bit colour in the terminal, else 256 colours",
      "  DISPLAY          The X display a window opens on",
      "  WAYLAND_DISPLAY  The Wayland display a window opens on",
      "  SDL_VIDEODRIVER  The SDL video driver the window uses",
      "  COMSPEC, SHELL   The command interpreter ALT-J runs (else /bin/sh)",
      "  HOME             The home directory the file browser offers",
  };
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::string VersionLine() { return std::string("kolbrix ") + KOLBRIX_VERSION; }

std::string ErrorLine(const std::string& message) { return "kolbrix: " + TerminalSafe(message); }

}  // namespace kolbrix
