#include <cstdio>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/program.h"
#include "host_select.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto host = kolbrix::SelectHost(arguments, error);
  if (!host) {
    // The help needs no screen: "kolbrix /? | less" works without a terminal or a window.
    if (kolbrix::FindSwitches(kolbrix::JoinCommandLine(arguments)).help) {
      for (const std::string& line : kolbrix::CommandLineHelp()) std::printf("%s\n", line.c_str());
      return 0;
    }
    std::fprintf(stderr, "kolbrix: %s\n", error.c_str());
    return 1;
  }
  return kolbrix::RunOnHost(*host, arguments);
}
