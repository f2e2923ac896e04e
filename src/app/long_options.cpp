#include "app/long_options.h"

#include "app/command_line.h"
#include "text/terminal_safe.h"

namespace kolbrix {

LongOptions TakeLongOptions(const std::vector<std::string>& arguments) {
  LongOptions options;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded) {
      options.arguments.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--window") {
      options.host = HostChoice::kWindow;
    } else if (argument == "--terminal") {
      options.host = HostChoice::kTerminal;
    } else if (argument.starts_with("--")) {
      if (options.unknown.empty()) options.unknown = argument;
    } else {
      options.arguments.push_back(argument);
    }
  }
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
      "Environment:",
      "  KOLBRIX_DISPLAY  window or terminal: where to run when no option says",
      "  KOLBRIX_ASPECT   4:3 gives the window the shape of a VGA monitor (F11 too)",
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
