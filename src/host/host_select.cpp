#include "host/host_select.h"

#include <cstdio>
#include <filesystem>

#include "core/program.h"
#include "pc/pc.h"

namespace kolbrix {

std::unique_ptr<Host> SelectHost(std::vector<std::string>&, std::string& error) {
  error = "no display host is built into this program yet";
  return nullptr;
}

int RunOnHost(Host& host, const std::vector<std::string>& arguments) {
  Pc pc(host, std::filesystem::current_path());
  const ProgramResult result = RunProgram(pc, arguments);
  for (const std::string& line : result.report) std::printf("%s\n", line.c_str());
  return result.exitCode;
}

}  // namespace kolbrix
