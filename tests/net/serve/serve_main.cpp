// `kolbrix --serve` without the editor, for the tests: net_serve [ADDRESS:]PORT FILE
// [--password P] [--max-users N] [--save-seconds S].
#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/collab_server.h"

int main(int argc, char** argv) {
  kolbrix::ServerOptions options;
  if (argc < 3 || !kolbrix::ParseListenAddress(argv[1], options.address, options.port)) {
    std::fprintf(stderr, "usage: net_serve [ADDRESS:]PORT FILE [--password P] [--max-users N] [--save-seconds S]\n");
    return 2;
  }
  options.file = argv[2];
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--password") options.password = argv[i + 1];
    if (option == "--max-users") options.maxUsers = std::atoi(argv[i + 1]);
    if (option == "--save-seconds") options.saveInterval = std::chrono::seconds(std::atoi(argv[i + 1]));
  }
  return kolbrix::RunCollabServer(options);
}
