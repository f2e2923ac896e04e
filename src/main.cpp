#include <cstdio>
#include <string>
#include <vector>

#include "core/program.h"
#include "host/host_select.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto host = kolbrix::SelectHost(arguments, error);
  if (!host) {
    std::fprintf(stderr, "kolbrix: %s\n", error.c_str());
    return 1;
  }
  return kolbrix::RunOnHost(*host, arguments);
}
