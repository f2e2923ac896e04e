// The editor on the window host alone, for the window's own end-to-end test: it does not wait
// for the host selection of the real program.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "host/window/window_host.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto host = kolbrix::CreateWindowHost(error);
  if (!host) {
    std::fprintf(stderr, "kolbrix_window_run: %s\n", error.c_str());
    return 1;
  }
  kolbrix::Pc pc(*host, std::filesystem::current_path());
  const kolbrix::ProgramResult result = kolbrix::RunProgram(pc, arguments);
  for (const std::string& line : result.report) std::printf("%s\n", line.c_str());
  return result.exitCode;
}
