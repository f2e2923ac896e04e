// kolconv: converts text-mode pictures between Kolbrix's formats and draws them as PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "kolconv/kolconv_options.h"
#include "kolconv/run.h"
#include "text/terminal_safe.h"

int main(int argc, char** argv) {
  using namespace kolbrix::kolconv;
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::puts("kolconv " KOLBRIX_VERSION);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kolconv: %s\nTry 'kolconv --help' for more information.\n",
                 kolbrix::TerminalSafe(parsed.error).c_str());
    return 2;
  }
  return Run(parsed.options);
}
