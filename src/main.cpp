/*
 * Turns the arguments into one outcome: a printed text, a server without a screen, or a session on
 * a selected host. A bad option, a bad address or a missing password ends the program with status
 * 2 before a host is looked for. A failed host selection ends it with 1, unless the arguments ask
 * for the switches' help. Requested text goes to stdout and complaints to stderr.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/host_select.h"
#include "app/long_options.h"
#include "shared_canvas/share_start.h"

namespace {

int PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const kolbrix::LongOptions options =
      kolbrix::TakeLongOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.unknown.empty()) {
    const std::string line =
        kolbrix::ErrorLine("unknown option '" + options.unknown + "' (see kolbrix --help)");
    std::fprintf(stderr, "%s\n", line.c_str());
    return 2;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n",
                 kolbrix::ErrorLine(options.error + " (see kolbrix --help)").c_str());
    return 2;
  }
  // Neither needs a screen: "kolbrix --help | less" works without a terminal or a window.
  if (options.help) return PrintLines(kolbrix::LongHelp());
  if (options.version) return PrintLines({kolbrix::VersionLine()});
  kolbrix::ShareRequest share = options.share;
  using Mode = kolbrix::ShareRequest::Mode;
  if (const std::optional<std::string> problem = kolbrix::ProblemWithAddress(share)) {
    std::fprintf(stderr, "%s\n", kolbrix::ErrorLine(*problem).c_str());
    return 2;
  }
  // The && limits the password step to kServe and kShare; other modes go on without it.
  if ((share.mode == Mode::kServe || share.mode == Mode::kShare) &&
      !kolbrix::ResolveServerPassword(share)) {
    std::fprintf(stderr, "kolbrix: --password: no password was given\n");
    return 2;
  }
  // The server alone has no screen at all.
  if (share.mode == Mode::kServe) return kolbrix::RunServeMode(share);
  std::string error;
  // The remaining arguments are searched for a help switch only once selection has failed; with a
  // host they go to RunOnHost as they are.
  auto host = kolbrix::SelectHost(options.host, error);
  if (!host) {
    // The switches' own help needs no screen either.
    if (kolbrix::FindSwitches(kolbrix::JoinCommandLine(options.arguments)).help)
      return PrintLines(kolbrix::CommandLineHelp());
    std::fprintf(stderr, "%s\n", kolbrix::ErrorLine(error).c_str());
    return 1;
  }
  return kolbrix::RunOnHost(*host, options.arguments, share);
}
