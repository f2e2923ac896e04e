#include "app/host_select.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "state/autosave.h"
#include "app/program.h"
#include "host/common/fault_signals.h"
#include "host/terminal/terminal_host.h"
#include "pc/pc.h"
#include "text/terminal_safe.h"
#if KOLBRIX_HAVE_WINDOW_HOST
#include "host/window/window_host.h"
#endif

namespace kolbrix {

namespace {

bool HasValue(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// An option on the command line counts before the environment.
std::optional<HostChoice> ChoiceFor(HostChoice fromOptions, std::string& error) {
  if (fromOptions != HostChoice::kAny) return fromOptions;
  const char* display = std::getenv("KOLBRIX_DISPLAY");
  if (!display || !*display) return HostChoice::kAny;
  const std::string value = display;
  if (value == "window") return HostChoice::kWindow;
  if (value == "terminal") return HostChoice::kTerminal;
  error = "KOLBRIX_DISPLAY must be \"window\" or \"terminal\", not \"" + value + "\"";
  return std::nullopt;
}

std::unique_ptr<Host> OpenWindow(std::string& error) {
#if KOLBRIX_HAVE_WINDOW_HOST
  return CreateWindowHost(error);
#else
  error = "the window host is not built";
  return nullptr;
#endif
}

// The screen comes back before anything is said on the terminal.
int CloseAndSay(Host& host, const ProgramResult& result) {
  host.Close();
  // The lines carry file and folder names, which may hold anything a terminal acts on.
  for (const std::string& line : result.report) std::printf("%s\n", TerminalSafe(line).c_str());
  std::fflush(stdout);
  for (const std::string& line : result.errors)
    std::fprintf(stderr, "%s\n", TerminalSafe(line).c_str());
  return result.exitCode;
}

}  // namespace

std::unique_ptr<Host> SelectHost(HostChoice fromOptions, std::string& error) {
  const std::optional<HostChoice> choice = ChoiceFor(fromOptions, error);
  if (!choice) return nullptr;
  if (*choice == HostChoice::kWindow) return OpenWindow(error);
  if (*choice == HostChoice::kAny && (HasValue("DISPLAY") || HasValue("WAYLAND_DISPLAY"))) {
    std::string windowError;
    if (auto window = OpenWindow(windowError)) return window;
  }
  return TerminalHost::Create(error);
}

int RunOnHost(Host& host, const std::vector<std::string>& arguments, const ShareRequest& share) {
  std::error_code noDirectory;
  std::filesystem::path directory = std::filesystem::current_path(noDirectory);
  if (noDirectory) directory = ".";
  Pc pc(host, directory);
  // A crash loses no more than the few seconds the autosave has not yet seen.
  SetFaultSave(WriteAutosavedPagesNow);
  ProgramResult result;
  int closedBy = 0;
  std::string failure;
  try {
    result = RunProgram(
        pc, arguments, [&host](const ProgramResult& end) { std::exit(CloseAndSay(host, end)); },
        share);
  } catch (const HostClosed& closed) {
    closedBy = closed.signal > 0 ? closed.signal : SIGHUP;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (closedBy || !failure.empty()) {
    host.Close();
    if (closedBy) return 128 + closedBy;
    std::fprintf(stderr, "kolbrix: internal error: %s\n", failure.c_str());
    return 1;
  }
  return CloseAndSay(host, result);
}

}  // namespace kolbrix
